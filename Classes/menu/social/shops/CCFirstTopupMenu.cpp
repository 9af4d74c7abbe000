/*
 * Shows a picture page whose buy button is visible while m_bTopUp is false. The flag is read on
 * each move-in, so a change made while the page is open shows at the next one. OnEnded leads from
 * the button to RMB_SHOP and leaves other senders to the tab base class.
 */
#include "menu/social/shops/CCFirstTopupMenu.h"

#include "engine/Log.h"
#include "menu/buttons/CCMenuOnEndedButton.h"
#include "model/GameInfo.h"

CCFirstTopupMenu* CCFirstTopupMenu::create(MenuManger* manager) {
    auto* menu = new CCFirstTopupMenu();
    menu->InitMenu(manager);
    return menu;
}

void CCFirstTopupMenu::InitMenu(MenuManger* manager) {
    InitTabs(manager, "CCFirstTopupMenu_Return", "MainVip", "MainFirstBuy.png", "CCFirstTopupMenu_Background",
             0.1f, -0.02f);
    if (!Layer() || !m_pBackground) return;
    m_pBuy = CCMenuOnEndedButton::create("MainVip", "MainFirstButtonBuy.png", Layer());
    if (m_pBuy) {
        m_pBuy->OnInit(this, "");
        m_pBuy->SetLocalPos(0, -0.35f * m_pBackground->GetHeight());
        m_pBackground->AddChildTransform("Buy", m_pBuy);
        m_pBuy->OnButtonGray(true);
        m_pBuy->OnHide();
    }
}

void CCFirstTopupMenu::OnMoveIn() {
    ShowTabs(true);
    if (!m_pBuy) return;
    if (GameInfo::s_gameInfo.m_userInfo.m_bTopUp) {
        m_pBuy->OnHide();
    } else {
        m_pBuy->OnShow();
        m_pBuy->OnButtonGray(true);
    }
}

void CCFirstTopupMenu::OnMoveOut() {
    ShowTabs(false);
    if (m_pBuy) m_pBuy->OnHide();
}

void CCFirstTopupMenu::OnEnded(void* sender, std::string targetId) {
    // The null test matters because m_pBuy can be null too: a null sender would then match the
    // missing button and jump to the shop.
    if (sender && sender == m_pBuy) {
        engine::log("----CCFirstTopupMenu::OnEnded-----");
        ChangeToMenu("RMB_SHOP");
        return;
    }
    CCVipTabMenu::OnEnded(sender, targetId);
}
