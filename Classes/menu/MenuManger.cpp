#include "menu/MenuManger.h"

#include "engine/Log.h"
#include "foundation/QvoTimeUtil.h"
#include "menu/CCGameMenu.h"
#include "menu/CCSendFailPopup.h"
#include "menu/CCSendTimeOutPopup.h"
#include "model/GameInfo.h"
#include "net/SocketPacket.h"
#include "ui/CCGameLayer.h"

bool MenuManger::s_bUnLoginChangeScene = false;

namespace {
const int kLayerPriorities[] = {EPRIORITY_UI_1,  EPRIORITY_UI_5,   EPRIORITY_UI_10,
                                EPRIORITY_UI_15, EPRIORITY_UI_500, EPRIORITY_UI_1000};
}

MenuManger::MenuManger() {
    s_bUnLoginChangeScene = false;
}

MenuManger::~MenuManger() {
    for (auto& entry : m_mapMenus) entry.second->release();
    m_mapMenus.clear();
    delete m_pSendFailPopup;
    delete m_pSendTimeOutPopup;
    delete m_pHeldPacket;
}

void MenuManger::InitLayers() {
    for (int priority : kLayerPriorities) {
        if (m_mapLayer.count(priority)) continue;
        CCGameLayer* layer = CCGameLayer::create(priority, this);
        if (layer) m_mapLayer[priority] = layer;
    }
    if (!m_pSendFailPopup) m_pSendFailPopup = CCSendFailPopup::create(this);
}

CCGameLayer* MenuManger::GetLayer(int priority) const {
    auto it = m_mapLayer.find(priority);
    return it == m_mapLayer.end() ? nullptr : it->second;
}

void MenuManger::AddGameMenu(const std::string& id, CCGameMenu* menu) {
    if (!menu || m_mapMenus.count(id)) return;
    m_mapMenus[id] = menu;
}

CCGameMenu* MenuManger::GetGameMenu(const std::string& id) const {
    auto it = m_mapMenus.find(id);
    return it == m_mapMenus.end() ? nullptr : it->second;
}

std::string MenuManger::OnChangeMenu(const std::string& currentId, const std::string& targetId) {
    CCGameMenu* target = GetGameMenu(targetId);
    if (targetId.empty() || targetId == currentId || !target) return currentId;
    if (CCGameMenu* last = GetGameMenu(m_strLastMoveInId)) last->OnMoveOut();
    target->MoveIn();
    m_strLastMoveInId = targetId;
    target->MoveInGuide();
    return targetId;
}

void MenuManger::OnButtonClick(const std::string& id) {
    m_strCurMenuId = OnChangeMenu(m_strCurMenuId, id);
}

int MenuManger::SendPacket(SocketPacket* packet, bool await) {
    if (!packet) return CCSocketClient::kSendReconnectFailed;
    m_bConnectShown = true;
    auto* copy = new SocketPacket(*packet);
    if (packet == m_pHeldPacket) {
        m_pHeldPacket = nullptr;  // a retry: the client takes it
    } else {
        delete m_pHeldPacket;
        m_pHeldPacket = nullptr;
    }
    const int result = GameInfo::s_gameInfo.GetClient()->Send(packet, true);
    if (result == CCSocketClient::kSendQueued || result == CCSocketClient::kSendWritten ||
        result == CCSocketClient::kSendHeld) {
        if (await) {
            m_bAwaitingAnswer = true;
            m_ullAnswerClock = QvoTimeUtil::GetTickCount();
        }
        delete copy;
    } else {
        SetSendFail(copy);
    }
    return result;
}

void MenuManger::ResendFailPack() {
    if (!m_pHeldPacket) return;
    if (SendPacket(m_pHeldPacket, true) <= 0) HideConnectPanel();
}

void MenuManger::SetSendFail(SocketPacket* copy) {
    if (copy != m_pHeldPacket) delete m_pHeldPacket;
    m_pHeldPacket = copy;
    engine::log("---MenuManger::SetSendFail: command %u held for a retry",
                copy ? static_cast<unsigned>(copy->GetCommand()) : 0u);
    if (m_pSendFailPopup) m_pSendFailPopup->OnMoveIn();
}

void MenuManger::OnTimeOut() {
    if (!m_pSendTimeOutPopup) m_pSendTimeOutPopup = CCSendTimeOutPopup::create(this);
    if (m_bAwaitingAnswer && QvoTimeUtil::GetTickMinus(m_ullAnswerClock) > kAnswerWaitMs) {
        m_bAwaitingAnswer = false;
        HideConnectPanel();
        m_pSendTimeOutPopup->OnMoveIn();
        GameInfo::s_gameInfo.GetClient()->UnConnect();
    }
    m_pSendTimeOutPopup->FixedUpdate();
}

void MenuManger::SendCallFunc() {
    if (m_sendCallFunc) {
        m_bCallFuncPending = false;
        const std::function<void()> call = m_sendCallFunc;
        call();
        if (!m_bCallFuncPending) m_sendCallFunc = nullptr;
        return;
    }
    m_strCurMenuId.clear();
    OnButtonClick("PARTY");
}

void MenuManger::SendUpdateUserInfo(uint32_t mask, const std::string& targetId) {
    SetRefresh(mask, targetId);
    SendUpdateUserInfo();
}

void MenuManger::SendUpdateUserInfo() {
    auto* packet = new SocketPacket();
    packet->SetCommand(kCmdUpdateUserInfo);
    *packet << m_unRefreshMask;
    if (SendPacket(packet, true) > 0) {
        SetSendCallFunc(this, static_cast<void (MenuManger::*)()>(&MenuManger::SendUpdateUserInfo));
    } else {
        HideConnectPanel();
    }
}

void MenuManger::OnLogoutChangeScene() {
    s_bUnLoginChangeScene = true;
    m_bChangeScene = true;
    GameInfo::s_gameInfo.m_gameConfig.ResetConfig();
    GameInfo::s_gameInfo.m_audio.StopMusic();
}
