/*
 * Shows a meal button whose visibility follows the server's answer. Entering sends the check,
 * RecvCheck shows or hides the button by the status, and a press on it sends the eat request.
 * RecvEat then either writes the new power and countdown into the user record and hides the
 * button, or opens a box. OK in a result box leads back to the check, so the button is set anew
 * from a fresh answer.
 */
#include "menu/social/rewards/CCChickenMenu.h"

#include "menu/buttons/CCMenuOnEndedButton.h"
#include "menu/MenuManger.h"
#include "model/GameInfo.h"
#include "net/AnswerReader.h"

namespace {
const char kSheet[] = "GameReward";
// Statuses with a box of their own. RecvEat handles 1 before it searches here, and a value found
// in neither place, such as 0 or 4, gets kNotCooked.
constexpr SStatusWarning kResults[] = {{2, "MainPanelChickenEaten", "SpecializationWarning_0080"},
                                       {3, "MainPanelChickenOutOfPower", "SpecializationWarning_0083"}};
constexpr SStatusWarning kNotCooked = {0, "MainPanelChickenNotCooked", "SpecializationWarning_0081"};
}  // namespace

CCChickenMenu* CCChickenMenu::create(MenuManger* manager) {
    auto* menu = new CCChickenMenu();
    menu->InitMenu(manager);
    return menu;
}

void CCChickenMenu::InitMenu(MenuManger* manager) {
    // InitTabs has to come first: the pictures below need the layer and the background that are
    // tested next.
    InitTabs(manager, "CCChickenMenu_Return", kSheet, "RewardChickenPic.png", "CCChickenMenu_back", 0.1f,
             -0.02f);
    CCGameLayer* layer = Layer();
    if (!layer || !m_pBackground) return;
    const float w = m_pBackground->GetWidth(), h = m_pBackground->GetHeight();
    m_pInfo = CCMenuAnime::create(kSheet, "RewardChickenPicWord.png", layer, false);
    if (m_pInfo) m_pBackground->AddChildTransform("Info", m_pInfo);
    m_pMeal = CCMenuOnEndedButton::create(kSheet, "RewardChickenPicButton.png", layer);
    if (m_pMeal) {
        m_pMeal->OnInit(this, "");
        // The offsets are shares of the background's size: at a width of 400 and a height of 200
        // the button sits at -20, -50.
        m_pMeal->SetLocalPos(-0.05f * w, -0.25f * h);
        m_pBackground->AddChildTransform("CCChickenMenu_Button", m_pMeal);
        AddChild("CCChickenMenu_Button", m_pMeal);
        m_pFlash = CCMenuAnime::create(kSheet, "RewardChickenPicButtonFlash.png", layer, false);
        // The flash hangs on the button and not on the background, so without a button there is no
        // flash; ShowMeal tests the two separately.
        if (m_pFlash) m_pMeal->AddChildTransform("Flash", m_pFlash);
    }
    if (m_pInfo) m_pInfo->OnHide();
    ShowMeal(false);
}

void CCChickenMenu::ShowMeal(bool show) {
    if (m_pMeal) show ? m_pMeal->OnShow() : m_pMeal->OnHide();
    if (!m_pFlash) return;
    if (show) {
        m_pFlash->OnShow();
        m_pFlash->OnButtonFade(1, 0);
    } else {
        // The fade started on showing is stopped before the flash is hidden, so that it does not
        // run on behind a hidden picture.
        m_pFlash->StopFadeAction();
        m_pFlash->OnHide();
    }
}

void CCChickenMenu::OnMoveIn() {
    SendCheck();
}

void CCChickenMenu::OnMoveOut() {
    m_warnings.Close();
    ShowTabs(false);
    if (m_pInfo) m_pInfo->OnHide();
    ShowMeal(false);
}

void CCChickenMenu::SendCheck() {
    auto* p = new SocketPacket();
    p->SetCommand(kCmdCheck);
    PutByte(*p, 1);
    SendWithRefresh(p, GameInfo::kMaskBase, "PARTY");
}

void CCChickenMenu::SendEat() {
    auto* p = new SocketPacket();
    p->SetCommand(kCmdEat);
    PutByte(*p, 1);
    SendWithRefresh(p, GameInfo::kMaskBase, "PARTY");
}

void CCChickenMenu::OnEnded(void* sender, std::string targetId) {
    if (!sender) return;
    if (sender == m_pMeal) {
        SendEat();
        return;
    }
    if (m_warnings.IsOk(sender)) {
        // Read before OnEnded handles the press, so the choice below rests on the box that was
        // open even if handling it closes the box. OK in the error box starts no new check.
        const bool result = m_warnings.GetTitleKey() != CCMenuWarnings::kError.title;
        m_warnings.OnEnded(sender);
        // The result box returns to the meal, which checks again.
        if (result && m_pMenuManger && m_pMenuManger->GetCurMenuId() == kMenuId) {
            OnMoveIn();
        } else if (result) {
            ChangeToMenu(kMenuId);
        }
        return;
    }
    if (m_warnings.OnEnded(sender)) return;
    CCVipTabMenu::OnEnded(sender, targetId);
}

void CCChickenMenu::OnRecvPacket(SocketPacket* packet) {
    if (!packet) return;
    if (packet->GetCommand() == kCmdCheck) RecvCheck(packet);
    if (packet->GetCommand() == kCmdEat) RecvEat(packet);
}

void CCChickenMenu::RecvCheck(SocketPacket* packet) {
    AnswerReader in(*packet, "CCChickenMenu::RecvCheck");
    // Status 1 alone brings up the button; the tabs and the info picture appear whatever the
    // status is.
    ShowMeal(in.Status() == 1);
    ShowTabs(true);
    if (m_pInfo) m_pInfo->OnShow();
}

void CCChickenMenu::RecvEat(SocketPacket* packet) {
    AnswerReader in(*packet, "CCChickenMenu::RecvEat");
    const uint8_t status = in.Status();
    if (status == 1) {
        uint16_t power = 0;
        uint32_t seconds = 0;
        in >> power >> seconds;
        // Both values are read before the record is touched, so an answer cut short leaves power
        // and countdown as they were.
        if (!in) {
            m_warnings.ShowError();
            return;
        }
        SGameUserInfo& u = GameInfo::s_gameInfo.m_userInfo;
        u.m_nPower = power;
        u.SetPowerCD(static_cast<int>(seconds));
        if (m_pMenuManger) {
            m_pMenuManger->SetPowerCD(static_cast<int>(seconds));
            m_pMenuManger->UpdateUserInfo();
        }
        ShowMeal(false);
        return;
    }
    for (const SStatusWarning& w : kResults) {
        if (w.status == status) {
            m_warnings.Show(w);
            return;
        }
    }
    m_warnings.Show(kNotCooked);
}
