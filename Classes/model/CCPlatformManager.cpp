/*
 * Keeps the platform account at hand, passes purchase answers on to the platform object, and
 * offers a single shared device info object.
 */
#include "model/CCPlatformManager.h"

#include "model/PlatformController.h"

namespace {
constexpr const char* kNullAccount = "(null)";
constexpr const char* kNoInfo = "nil";
}  // namespace

std::string CCPlatformManager::GetPlatformAccount() {
    // An empty account or the text "(null)" counts as missing and is fetched from
    // PlatformController. Otherwise the kept value is returned.
    if (m_strAccount.empty() || m_strAccount == kNullAccount)
        m_strAccount = PlatformController::getInstance()->GetStoredUid();
    return m_strAccount;
}

std::string CCPlatformManager::ReGetPlatformAccount() {
    // Clearing the kept account forces GetPlatformAccount to fetch it anew.
    m_strAccount.clear();
    return GetPlatformAccount();
}

void CCPlatformManager::RecvBuyInfo(SocketPacket* packet, SProductInfoBase* product) {
    if (m_pPlatform) m_pPlatform->RecvBuyInfo(packet, product);
}

const std::string DerviceInfo::s_strMacAddress = "MacAddress";
const std::string DerviceInfo::s_strPhoneNumber = "PhoneNumber";
const std::string DerviceInfo::s_strDerviceModel = "DerviceModel";
const std::string DerviceInfo::s_strDerviceVersion = "DerviceVersion";
const std::string DerviceInfo::s_strEmail = "Email";
const std::string DerviceInfo::s_strSource = "Source";
DerviceInfo* DerviceInfo::m_pInstance = nullptr;

DerviceInfo* DerviceInfo::getInstance() {
    // The object is created at the first call and shared by later ones.
    if (!m_pInstance) m_pInstance = new DerviceInfo();
    return m_pInstance;
}

std::string DerviceInfo::getInfoWithKey(const std::string&) const {
    return kNoInfo;
}
