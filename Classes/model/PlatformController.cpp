/*
 * Drives a login that the host carries out on its own: login starts it and notes the time, then
 * the caller polls getUID and checks IsLoginTimeOut. Both time checks use the same tick counter.
 */
#include "model/PlatformController.h"

#include "engine/Jni.h"
#include "engine/Log.h"
#include "foundation/QvoTimeUtil.h"

namespace {
constexpr const char* kFailureText = "LoginFailed";

uint32_t Since(uint32_t earlier) {
    // With earlier at 4294967290 and the counter wrapped to 10, the difference is 16.
    return QvoTimeUtil::GetTickCountLinux() - earlier;  // modulo 2^32: right across the wrap
}
}  // namespace

PlatformController* PlatformController::m_pInstance = nullptr;

PlatformController* PlatformController::getInstance() {
    if (!m_pInstance) m_pInstance = new PlatformController();
    return m_pInstance;
}

void PlatformController::destory() {
    delete m_pInstance;
    m_pInstance = nullptr;
}

void PlatformController::login() {
    m_unLoginStart = QvoTimeUtil::GetTickCountLinux();
    m_strUid.clear();
    // Time, id and state are set before the host lookup, so the limit runs even when the method is
    // not found.
    m_nLoginState = 1;
    engine::trace("Call java Login info begin\n");
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getStaticMethodInfo(info, kHostClass, "Login", "()V")) return;
    engine::trace(" begin Call java Login info \n");
    engine::JniHelper::callStaticVoidMethod(info);
    engine::trace(" end Call java Login info \n");
}

std::string PlatformController::getUID() {
    if (m_bPolled && Since(m_unLastPoll) <= kPollIntervalMs) return std::string();
    m_bPolled = true;
    m_unLastPoll = QvoTimeUtil::GetTickCountLinux();
    engine::trace("Call java Get UID info begin\n");
    engine::JniMethodInfo info;
    std::string uid;
    if (engine::JniHelper::getStaticMethodInfo(info, kHostClass, "GetUid", "()Ljava/lang/String;")) {
        engine::trace(" begin call  Get UID info \n");
        uid = engine::JniHelper::callStaticStringMethod(info);
    }
    engine::trace("get  Get UID Endwith:%s\n", uid.c_str());
    // The caller still receives the failure text; only the stored id is protected from it.
    if (!uid.empty() && uid != kFailureText) m_strUid = uid;
    return uid;
}

bool PlatformController::IsLoginTimeOut() const {
    // Exactly 29999 ms is still in time; 30000 is not.
    return Since(m_unLoginStart) > kLoginLimitMs;
}
