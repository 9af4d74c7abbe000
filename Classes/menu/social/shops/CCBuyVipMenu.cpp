/*
 * Shows a picture page whose buy button follows the m_bTopUp flag, and carries a purchase in two
 * steps. SendBuyVip orders a product, and the answer goes to the platform manager with the model's
 * current product. SendRequestBuyVip confirms an order with its receipt and keeps both in members
 * for a repeat. A good confirmation sets m_bTopUp, which the next OnShow reads to hide the button.
 */
#include "menu/social/shops/CCBuyVipMenu.h"

#include "engine/Log.h"
#include "menu/buttons/CCMenuOnEndedButton.h"
#include "menu/MenuManger.h"
#include "model/CCPlatformManager.h"
#include "model/GameInfo.h"
#include "net/AnswerReader.h"

CCBuyVipMenu* CCBuyVipMenu::create(MenuManger* manager) {
    auto* menu = new CCBuyVipMenu();
    menu->InitMenu(manager);
    return menu;
}

void CCBuyVipMenu::InitMenu(MenuManger* manager) {
    InitTabs(manager, "BuyVipMenu_Return", "MainVip", "MainVip.png", "BuyVip_Background", 0.1f, -0.02f);
    CCGameLayer* layer = Layer();
    // Without a layer or background m_pBuy stays null, which is why the other methods test it.
    if (!layer || !m_pBackground) return;
    m_pBuy = CCMenuOnEndedButton::create("MainVip", "MainVipBuy.png", layer);
    if (m_pBuy) {
        m_pBuy->OnInit(this, "");
        m_pBuy->SetLocalPos(0, -0.35f * m_pBackground->GetHeight());
        m_pBackground->AddChildTransform("BuyVip_Buy", m_pBuy);
        AddChild("BuyVip_Buy", m_pBuy);
        m_pBuy->OnHide();
    }
}

void CCBuyVipMenu::OnShow() {
    ShowTabs(true);
    if (!m_pBuy) return;
    if (GameInfo::s_gameInfo.m_userInfo.m_bTopUp) {
        m_pBuy->OnHide();
    } else {
        m_pBuy->OnShow();
        m_pBuy->OnButtonGray(true);
    }
}

void CCBuyVipMenu::OnMoveOut() {
    m_warnings.Close();
    ShowTabs(false);
    if (m_pBuy) m_pBuy->OnHide();
}

void CCBuyVipMenu::OnEnded(void* sender, std::string targetId) {
    // The buy button stops here: it neither touches a warning nor reaches the tab handling.
    if (!sender || sender == m_pBuy) return;
    // OK closes the box and shows the page anew, so a flag set by RecvRequestBuyVip takes the
    // button away at once.
    if (m_warnings.IsOk(sender)) {
        m_warnings.OnEnded(sender);
        OnShow();
        return;
    }
    if (m_warnings.OnEnded(sender)) return;
    CCVipTabMenu::OnEnded(sender, targetId);
}

bool CCBuyVipMenu::SendBuyVip(const std::string& product) {
    if (product.empty()) {
        engine::log("--CCBuyVipMenu: no VIP product to order");
        return false;
    }
    auto* p = new SocketPacket();
    p->SetCommand(kCmdBuyVip);
    *p << product;
    // The page closes only when the packet went out; otherwise it stays open for another try.
    if (SendWithRefresh(p, GameInfo::kMaskBase, "JADE") != ESendResult::kSent) return false;
    OnMoveOut();
    return true;
}

bool CCBuyVipMenu::SendRequestBuyVip(const std::string& order, const std::string& receipt) {
    if (order.empty()) {
        engine::log("--CCBuyVipMenu: no VIP order to confirm");
        return false;
    }
    // Stored before the send because RepeatRequestBuyVip reads them back. On a repeat the
    // arguments are these very members, and std::string allows the self-assignment.
    m_strOrder = order;
    m_strReceipt = receipt;
    auto* p = new SocketPacket();
    p->SetCommand(kCmdRequestBuyVip);
    *p << order << receipt;
    return SendWithRepeat(p, &CCBuyVipMenu::RepeatRequestBuyVip) == ESendResult::kSent;
}

void CCBuyVipMenu::OnRecvPacket(SocketPacket* packet) {
    if (!packet) return;
    if (packet->GetCommand() == kCmdBuyVip) RecvBuyVip(packet);
    if (packet->GetCommand() == kCmdRequestBuyVip) RecvRequestBuyVip(packet);
}

void CCBuyVipMenu::RecvBuyVip(SocketPacket* packet) {
    AnswerReader in(*packet, "CCBuyVipMenu::RecvBuyVip");
    if (in.Status() != 1) {
        m_warnings.Show(kFailure);
        return;
    }
    GameInfo& model = GameInfo::s_gameInfo;
    if (model.m_pPlatformManager) model.m_pPlatformManager->RecvBuyInfo(packet, model.m_pProduct);
}

void CCBuyVipMenu::RecvRequestBuyVip(SocketPacket* packet) {
    AnswerReader in(*packet, "CCBuyVipMenu::RecvRequestBuyVip");
    const uint8_t status = in.Status();
    if (status == 1) {
        GameInfo::s_gameInfo.m_userInfo.m_bTopUp = true;
        // With the order emptied, a late repeat stops at the empty check in SendRequestBuyVip. The
        // other statuses keep it, so the same order can be sent again.
        m_strOrder.clear();
        if (m_pMenuManger) m_pMenuManger->updateVipInfo();
        m_warnings.Show(kSuccess);
    } else if (status == kFailure.status) {
        m_warnings.Show(kFailure);
    } else {
        // Any status besides 1 and 2 ends here, 0 and 7 alike.
        m_warnings.Show(kWeak);
    }
}
