/*
 * Carries a packet from the menus to the client and keeps what is needed if the send or its answer
 * fails. SendPacket shows the connecting frame, hands the packet over and, on success, may start
 * the wait that OnTimeOut measures on later calls. On failure a copy becomes the held packet,
 * which ResendFailPack puts through SendPacket again. The held packet, the boxes and the
 * registered calls are shared by these methods, and the held packet has one owner at a time.
 */
#include "menu/MenuRequestRoad.h"

#include <utility>

#include "battle/hud/boxes/CCConnectFrame.h"
#include "engine/Log.h"
#include "foundation/QvoTimeUtil.h"
#include "menu/boxes/CCSendFailPopup.h"
#include "menu/boxes/CCSendTimeOutPopup.h"
#include "model/GameInfo.h"
#include "net/SocketPacket.h"

void MenuRequestRoad::CreateConnectFrame(CCGameLayer* layer) {
    m_pConnectFrame = CCConnectFrame::create(layer);
    m_pConnectFrame->Hide();
}

void MenuRequestRoad::CreateSendFailPopup() {
    if (!m_pSendFailPopup) m_pSendFailPopup = CCSendFailPopup::create(m_pManager);
}

// The pointers are cleared as they are freed, so the destructor can run this again after an
// explicit call.
void MenuRequestRoad::DeleteBoxes() {
    if (m_pConnectFrame) m_pConnectFrame->release();
    m_pConnectFrame = nullptr;
    delete m_pSendFailPopup;
    m_pSendFailPopup = nullptr;
    delete m_pSendTimeOutPopup;
    m_pSendTimeOutPopup = nullptr;
    delete m_pHeldPacket;
    m_pHeldPacket = nullptr;
}

void MenuRequestRoad::HideConnectPanel() {
    m_bConnectShown = false;
    if (m_pConnectFrame) m_pConnectFrame->Hide();
}

bool MenuRequestRoad::IsConnectShown() const {
    // Displayed from the send on: the blocker at once, the panel only after its delay.
    return m_pConnectFrame ? m_pConnectFrame->IsBlocking() || m_pConnectFrame->IsShow() : m_bConnectShown;
}

// The packet passes to the client and is not touched after Send, so the caller must not free or
// reuse it. A null packet returns before anything is shown.
int MenuRequestRoad::SendPacket(SocketPacket* packet, bool await) {
    if (!packet) return CCSocketClient::kSendReconnectFailed;
    m_bConnectShown = true;
    if (m_pConnectFrame) m_pConnectFrame->Display();
    // Copied before the send, since a failed send still needs the contents for a retry.
    auto* copy = new SocketPacket(*packet);
    if (packet == m_pHeldPacket) {
        m_pHeldPacket = nullptr;  // a retry: the client takes it
    } else {
        delete m_pHeldPacket;
        m_pHeldPacket = nullptr;
    }
    const uint16_t command = packet->GetCommand();
    const int result = GameInfo::s_gameInfo.GetClient()->Send(packet, true);
    if (result == CCSocketClient::kSendQueued || result == CCSocketClient::kSendWritten ||
        result == CCSocketClient::kSendHeld) {
        // A send without await leaves an earlier wait and its clock running.
        if (await) {
            m_wait.awaiting = true;
            m_wait.clock = QvoTimeUtil::GetTickCount();
            m_wait.command = command;
            // The action of an earlier request is not this one's: the sender registers its own, or none.
            m_wait.sendCallFunc = nullptr;
            m_wait.callFuncPending = false;
        }
        delete copy;
    } else {
        SetSendFail(copy);
    }
    return result;
}

void MenuRequestRoad::ResendFailPack() {
    if (!m_pHeldPacket) return;
    // SendPacket clears m_pHeldPacket before sending, and a new failure fills it again with a
    // fresh copy.
    if (SendPacket(m_pHeldPacket, true) <= 0) HideConnectPanel();
}

void MenuRequestRoad::SetSendFail(SocketPacket* copy) {
    // The comparison keeps a packet that is already held from being freed and then stored.
    if (copy != m_pHeldPacket) delete m_pHeldPacket;
    m_pHeldPacket = copy;
    engine::log("---MenuRequestRoad::SetSendFail: command %u held for a retry",
                copy ? static_cast<unsigned>(copy->GetCommand()) : 0u);
    if (m_pSendFailPopup) m_pSendFailPopup->OnMoveIn();
}

void MenuRequestRoad::OnTimeOut() {
    if (!m_pSendTimeOutPopup) m_pSendTimeOutPopup = CCSendTimeOutPopup::create(m_pManager);
    // Exactly 30000 ms still counts as waiting. Clearing the flag first makes one wait time out
    // once.
    if (m_wait.awaiting && QvoTimeUtil::GetTickMinus(m_wait.clock) > kAnswerWaitMs) {
        m_wait.awaiting = false;
        HideConnectPanel();
        m_pSendTimeOutPopup->OnMoveIn();
        GameInfo::s_gameInfo.GetClient()->UnConnect();
    }
    m_pSendTimeOutPopup->FixedUpdate();
}

void MenuRequestRoad::FixedUpdateSendFail() {
    if (m_pSendFailPopup) m_pSendFailPopup->FixedUpdate();
}

void MenuRequestRoad::SetSendCallFunc(std::function<void()> call) {
    m_wait.sendCallFunc = std::move(call);
    m_wait.callFuncPending = true;
}

bool MenuRequestRoad::RunSendCallFunc() {
    if (!m_wait.sendCallFunc) return false;
    m_wait.callFuncPending = false;
    // Runs a copy, because the action may replace or clear the stored function while it is
    // executing.
    const std::function<void()> call = m_wait.sendCallFunc;
    call();
    // The action may have registered the next one (a request sent again); that one stays.
    if (!m_wait.callFuncPending) m_wait.sendCallFunc = nullptr;
    return true;
}

void MenuRequestRoad::RecvUpdataCallFunc() {
    if (!m_recvUpdataCallFunc) return;
    const std::function<void()> call = std::move(m_recvUpdataCallFunc);
    // Emptied before the call, so a call registered from inside it is kept for the next answer.
    m_recvUpdataCallFunc = nullptr;
    call();
}
