/*
 * Shows the player's code and a count of invitations on one panel, both copied from the model
 * whenever the screen moves in. Init hangs the pieces under the manager's title panel and menu
 * back and hides them; after that OnMoveIn fills the labels and shows everything, and OnMoveOut
 * hides it again. The screen sends no request of its own and overrides none of the press handling
 * except an empty OnSelect.
 */
#include "menu/social/friends/CCInvitFriend.h"

#include "engine/Log.h"
#include "foundation/CCLanguageInfo.h"
#include "menu/buttons/CCMenuTopButton.h"
#include "menu/buttons/CCMenuTopTitle.h"
#include "menu/MenuManger.h"
#include "menu/popups/PopupParts.h"
#include "menu/social/friends/FriendScreenParts.h"
#include "model/GameInfo.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/numbers/CCLabelAtlasNumber.h"
#include "ui/pictures/CCMenuAnime.h"

using popup_parts::Keep;

namespace {
constexpr float kCodeSize = 32;
const engine::Size kCodeBox(224, 32);
const engine::Color3B kCodeColour(255, 180, 0);
constexpr int kAlignLeft = 0;
constexpr float kCodeX = 0.2f, kCodeY = 0.344f;  // of the panel's size
constexpr float kLeftX = -0.05f, kLeftY = 0.231f;
constexpr float kSlide = 0.35f;
}  // namespace

CCInvitFriend* CCInvitFriend::create(MenuManger* manager) {
    auto* menu = new CCInvitFriend();
    menu->Init(manager);
    return menu;
}

CCInvitFriend::~CCInvitFriend() = default;

void CCInvitFriend::Init(MenuManger* manager) {
    CCGameMenu::Init(manager);
    // Made before the check below, so a missing menu back costs the screen its panel but does not
    // skip this step.
    friend_parts::MakeTitle(this, "TitleInviteFriend.png", "InvitFriend_Title", "InvitFriend_Ret",
                            kBackTarget, m_pTopTitle, m_pBackButton);
    CCGameLayer* layer = manager ? manager->GetLayer(EPRIORITY_UI_15) : nullptr;
    CCTransform* back = manager ? manager->GetMenuBack() : nullptr;
    if (!layer || !back) {
        engine::log("---CCInvitFriend::Init: no layer, the screen shows nothing");
        return;
    }
    m_pPanel = Keep(back, "InviteFrient_background",
                    CCMenuAnime::create(friend_parts::kSheet, "InviteWord.png", layer, false));
    if (m_pPanel) {
        // Both labels are placed by fractions of the panel: at 500 by 400 the code sits at (100,
        // 137.6) and the number at (-25, 92.4).
        const float w = m_pPanel->GetWidth(), h = m_pPanel->GetHeight();
        // Starts empty; the text comes with each OnMoveIn.
        m_pCode = Keep(m_pPanel, "InvitCode",
                       CCFontShadowEx::create("", CCLanguageInfo::s_languageInfo.m_strFontName, kCodeSize,
                                              kCodeBox, layer));
        if (m_pCode) {
            m_pCode->SetColor(kCodeColour);
            m_pCode->SetHorizontalAlignment(kAlignLeft);
            m_pCode->SetLocalPos(kCodeX * w, kCodeY * h);
        }
        SLabelAtlasInfo digits;
        digits.strMapFile = "LotteryBoutNum";
        digits.itemWidth = 28;
        digits.itemHeight = 28;
        // Ties the first 28 by 28 cell of the strip to '0', so a digit's cell is its distance from
        // '0': '7' is found at index 7.
        digits.startChar = '0';
        m_pLeft = Keep(m_pPanel, "LeftTime", CCLabelAtlasNumber::create(digits, layer, kLeftDigits, false));
        if (m_pLeft) m_pLeft->SetLocalPos(kLeftX * w, kLeftY * h);
    }
    OnHide();
}

void CCInvitFriend::SetInvitCode(const std::string& code) {
    // The label is null when Init stopped early or its creation failed. The code is then dropped,
    // not kept for later; SetLeftTimes treats its number the same way.
    if (m_pCode) m_pCode->SetString(code);
}

void CCInvitFriend::SetLeftTimes(int times) {
    if (m_pLeft) m_pLeft->SetValue(times);
}

void CCInvitFriend::OnShow() {
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pTopTitle), true);
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pBackButton), true);
    popup_parts::Show(m_pPanel, true);
    popup_parts::Show(m_pCode, true);
    popup_parts::Show(m_pLeft, true);
}

void CCInvitFriend::OnHide() {
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pTopTitle), false);
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pBackButton), false);
    popup_parts::Show(m_pPanel, false);
    popup_parts::Show(m_pCode, false);
    popup_parts::Show(m_pLeft, false);
}

void CCInvitFriend::OnMoveIn() {
    const SGameUserInfo& user = GameInfo::s_gameInfo.m_userInfo;
    // The labels are written before OnShow, so the values of the previous visit do not appear
    // first.
    SetInvitCode(user.m_strLoginText4);
    SetLeftTimes(user.m_nInvitations);
    OnShow();
    // The panel slides to the place of its parent, the menu back, whose position is read at each
    // entry.
    if (m_pPanel && m_pMenuManger && m_pMenuManger->GetMenuBack())
        m_pPanel->OnButtonElasticMoveInX(kSlide, m_pMenuManger->GetMenuBack()->GetRenderPositionX(), 0);
    friend_parts::ShowTitlePanel(m_pMenuManger, true);
}

void CCInvitFriend::OnMoveOut() {
    // The slide ends before the panel is hidden, so an early exit does not leave it moving unseen.
    if (m_pPanel) m_pPanel->StopMoveInAction();
    friend_parts::ShowTitlePanel(m_pMenuManger, false);
    OnHide();
}
