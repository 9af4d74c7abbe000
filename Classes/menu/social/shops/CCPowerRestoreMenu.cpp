/*
 * Buys power with premium currency by way of a confirm box. OnMoveIn picks the box from the
 * current power, OnEnded uses the title of the answered box to decide between sending, returning
 * to the store and opening the real-money shop, and RecvPowerRestore applies the result. The
 * amount sent is whatever SetRestoreCount last stored, so it must be set before the player
 * confirms.
 */
#include "menu/social/shops/CCPowerRestoreMenu.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "menu/lists/CCMenuButtonList.h"
#include "menu/buttons/CCMenuTopButton.h"
#include "menu/buttons/CCMenuTopTitle.h"
#include "menu/MenuManger.h"
#include "model/GameInfo.h"
#include "net/AnswerReader.h"

namespace {
const char kRmbShopId[] = "RMB_SHOP";
}

CCPowerRestoreMenu* CCPowerRestoreMenu::create(MenuManger* manager) {
    auto* menu = new CCPowerRestoreMenu();
    menu->InitMenu(manager);
    return menu;
}

CCPowerRestoreMenu::~CCPowerRestoreMenu() {
    delete m_pBack;
    delete m_pTitle;
    m_pTitle = nullptr;
}

void CCPowerRestoreMenu::InitMenu(MenuManger* manager) {
    Init(manager);
    CCGameLayer* shell = manager ? manager->GetLayer(EPRIORITY_UI_15) : nullptr;
    if (!shell) return;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    if (CCMenuTopTitle* title = CCMenuTopTitle::create("FrameRmb", "TitleRestorePower.png", shell)) {
        const CCMenuAnime* bar = manager->getMenuUserInfo();
        title->OnInit(bar ? bar->GetPositionY() + bar->GetHeight() * 0.3f : win.height * 0.85f);
        m_pTitle = title;
        AddChild("PowerRestoreMenu_Title", title);
        title->OnHide();
    }
    if (CCMenuTopButton* back = CCMenuTopButton::create("MainUI", "MainButtonBack.png", shell)) {
        back->OnInit(this, kStoreId);
        const CCMenuAnime* bar = manager->GetTitlePanel();
        back->SetPosition(bar ? manager->GetTitlePanelX() + bar->GetWidth() * -0.4f : win.width * 0.1f,
                          bar ? bar->GetPositionY() + bar->GetHeight() * 0.09f : win.height * 0.9f);
        m_pBack = back;
        AddChild("PowerRestoreMenu_Ret", back);
        back->OnHide();
    }
}

void CCPowerRestoreMenu::OnMoveIn() {
    m_strMenuId = kMenuId;
    m_strReturnId = kStoreId;
    const SGameUserInfo& u = GameInfo::s_gameInfo.m_userInfo;
    // Power of 59 out of 60 asks for confirmation, while 60 out of 60 or more gets the full box
    // and nothing is sent.
    if (u.m_nPower < u.m_nPowerMax) {
        m_warnings.Show(kConfirm, true);
    } else {
        m_warnings.Show(kPowerFull);
    }
}

void CCPowerRestoreMenu::OnMoveOut() {
    // Leaving by another way than a box button can find a box still open, so it is closed here.
    m_warnings.Close();
    if (m_pMenuManger && m_pMenuManger->GetMenuList()) m_pMenuManger->GetMenuList()->RemoveOldButton();
}

void CCPowerRestoreMenu::OnEnded(void* sender, std::string targetId) {
    if (!sender) return;
    // Both questions are asked, and the title below is copied, before the box handles the click,
    // so the branches don't depend on what OnEnded does to its state.
    const bool ok = m_warnings.IsOk(sender), cancel = m_warnings.IsCancel(sender);
    if (ok || cancel) {
        const std::string title = m_warnings.GetTitleKey();
        m_warnings.OnEnded(sender);
        if (title == kConfirm.title) {
            if (ok) {
                // No menu change here: the player waits in this menu until RecvPowerRestore
                // handles the answer.
                SendPowerRestore();
            } else {
                ChangeToMenu(m_strReturnId);
            }
        } else if (title == kPowerFull.title) {
            ChangeToMenu(m_strReturnId);
        } else if (title == kShortfall.title) {
            // Either button of the shortfall box leads to the real-money shop.
            ChangeToMenu(kRmbShopId);
        } else {
            // Boxes with any other title, such as the one from ShowError, end up here.
            ChangeToMenu(kStoreId);
        }
        return;
    }
    CCGameMenu::OnEnded(sender, targetId);
}

void CCPowerRestoreMenu::SendPowerRestore() {
    // The balance is fractional: 0.4 stops here with the shortfall box, 0.5 is sent. The server
    // can still answer with status 3, which shows the same box.
    if (GameInfo::s_gameInfo.m_userInfo.m_dPremium < kLeastPremium) {
        m_warnings.Show(kShortfall);
        return;
    }
    // The amount travels as 16 bits, so it has to lie between 0 and 65535; the store's amounts of
    // 60 and 120 fit.
    auto* p = new SocketPacket();
    p->SetCommand(kCmdPowerRestore);
    *p << static_cast<uint16_t>(m_nRestoreCount);
    SendWithRefresh(p, GameInfo::kMaskBase, "PARTY");
}

void CCPowerRestoreMenu::OnRecvPacket(SocketPacket* packet) {
    if (packet && packet->GetCommand() == kCmdPowerRestore) RecvPowerRestore(packet);
}

void CCPowerRestoreMenu::RecvPowerRestore(SocketPacket* packet) {
    AnswerReader in(*packet, "CCPowerRestoreMenu::RecvPowerRestore");
    const uint8_t status = in.Status();
    SGameUserInfo& u = GameInfo::s_gameInfo.m_userInfo;
    if (status == 1) {
        uint16_t gained = 0, spent = 0, seconds = 0;
        in >> gained >> spent >> seconds;
        if (!in) {
            m_warnings.ShowError();
            return;
        }
        // These are differences, unlike the totals of the gold exchange: 100 premium and 30 power,
        // with 60 gained and 10 spent, become 90 and 90. They are applied only after the whole
        // answer was read.
        u.m_dPremium -= spent;
        u.m_nPower += gained;
        // The new countdown is stored before the manager is updated, because GetUpdatePowerCD
        // below reads it back from the same user info.
        u.SetPowerCD(seconds);
        if (m_pMenuManger) {
            m_pMenuManger->UpdateUserInfo();
            m_pMenuManger->SetPowerCD(u.GetUpdatePowerCD());
        }
        GameInfo::s_gameInfo.m_audio.PlaySound("but009", false, false);
        ChangeToMenu(kStoreId);
    } else if (status == kPowerFull.status) {
        if (m_pMenuManger) {
            m_pMenuManger->UpdateUserInfo();
            // Full power has nothing left to regenerate, so the manager's countdown goes to zero.
            m_pMenuManger->SetPowerCD(0);
        }
        m_warnings.Show(kPowerFull);
    } else if (status == kShortfall.status) {
        m_warnings.Show(kShortfall);
    } else {
        m_warnings.ShowError();
    }
}
