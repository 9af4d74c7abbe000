/*
 * Sends the typed text as a player search, keeps the record that comes back and switches to the
 * result screen. Init builds the widgets hidden under the manager's title panel and menu back;
 * OnMoveIn fills in the player's own number, shows them and starts the slide, and OnMoveOut
 * reverses that. The input box and the warning box take turns: a failed search hides the input,
 * and the press that closes the warning brings it back. The found record outlives the answer and
 * is released through DelRequest.
 */
#include "menu/social/friends/CCFindFriendMenu.h"

#include <cstdlib>

#include "engine/EditBox.h"
#include "engine/Log.h"
#include "foundation/CCFrameEx.h"
#include "foundation/CCLanguageInfo.h"
#include "menu/buttons/CCMenuTopButton.h"
#include "menu/buttons/CCMenuTopTitle.h"
#include "menu/MenuManger.h"
#include "menu/popups/PopupParts.h"
#include "menu/social/friends/CCResultFindFriend.h"
#include "menu/social/friends/FriendScreenParts.h"
#include "menu/social/SocialAnswers.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"
#include "net/AnswerReader.h"
#include "net/SocketPacket.h"
#include "ui/buttons/CCMenuClickButton.h"
#include "ui/inputs/CCInputEditBox.h"
#include "ui/numbers/CCLabelAtlasNumber.h"

using popup_parts::Keep;

namespace {
// A menu back 1000 high puts the panel at local y 160.
constexpr float kPanelY = 0.16f;  // of the menu back's height
constexpr float kFindY = -0.95f;  // of the panel's height
constexpr float kFontSize = 28;
constexpr float kSlide = 0.35f;
constexpr int kNumberDigits = 9;
}  // namespace

CCFindFriendMenu* CCFindFriendMenu::create(MenuManger* manager) {
    auto* menu = new CCFindFriendMenu();
    menu->Init(manager);
    return menu;
}

CCFindFriendMenu::CCFindFriendMenu() : m_warnings(this) {}

CCFindFriendMenu::~CCFindFriendMenu() {
    // Only the found record is freed here; the widgets belong to the manager's panels.
    DelRequest();
}

void CCFindFriendMenu::Init(MenuManger* manager) {
    CCGameMenu::Init(manager);
    friend_parts::MakeTitle(this, "TitleFindFriend.png", "FindFriend_Title", "FindFriend_Ret", "FRIEND",
                            m_pTopTitle, m_pBackButton);
    CCGameLayer* layer = manager ? manager->GetLayer(EPRIORITY_UI_15) : nullptr;
    CCTransform* back = manager ? manager->GetMenuBack() : nullptr;
    if (layer && back) {
        m_pPanel = Keep(back, "FindFriend_Panel",
                        CCMenuAnime::create(friend_parts::kSheet, "FriendSearchPanel.png", layer, false));
    }
    if (m_pPanel) {
        // `back` needs no test here, because the panel is created only when it exists.
        m_pPanel->SetLocalPos(0, kPanelY * back->GetHeight());
        float w = 0, h = 0;
        // The input box takes the size of its background frame, so the field and its picture
        // match.
        CCFrameEx::getInstance()->getFrame("FriendSearchPanelWrite.png", w, h);
        m_pInput = Keep(m_pPanel, "Input",
                        CCInputEditBox::create(friend_parts::kSheet, "FriendSearchPanelWrite.png",
                                               engine::Size(w, h), layer));
        if (m_pInput) {
            // Nine bytes hold nine digits, the same length as kNumberDigits allows for the
            // player's own number.
            m_pInput->SetMaxByteLength(kMaxInputBytes);
            m_pInput->SetKeyBoardType(static_cast<int>(engine::EditBox::InputMode::Decimal));
            m_pInput->SetFont(CCLanguageInfo::s_languageInfo.m_strFontName, kFontSize);
        }
        SLabelAtlasInfo info;
        info.strMapFile = "BagTagNum";
        info.itemWidth = 20;
        info.itemHeight = 30;
        // In ASCII '/' comes just before '0', so the digit cells start one place after the first:
        // '7' is at index 8.
        info.startChar = '/';
        m_pSelfNumber =
            Keep(m_pPanel, "SelfNumber", CCLabelAtlasNumber::create(info, layer, kNumberDigits, false));
        m_pFindButton = Keep(m_pPanel, "FindButton",
                             CCMenuClickButton::create(friend_parts::kSheet, "SearchFriend.png", layer));
        if (m_pFindButton) {
            // The menu is the button's receiver, and OnEnded recognises the press by the button's
            // pointer.
            m_pFindButton->OnInit(this, "");
            m_pFindButton->SetLocalPos(0, kFindY * m_pPanel->GetHeight());
        }
    }
    // Everything starts hidden, so a menu that is built but not opened draws nothing.
    ShowParts(false);
}

void CCFindFriendMenu::ShowParts(bool show) {
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pTopTitle), show);
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pBackButton), show);
    popup_parts::Show(m_pPanel, show);
    popup_parts::Show(m_pSelfNumber, show);
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pFindButton), show);
    if (m_pInput) show ? m_pInput->OnShow() : m_pInput->OnHide();
}

void CCFindFriendMenu::FixedUpdate() {
    m_warnings.FixedUpdate();
}

void CCFindFriendMenu::OnMoveIn() {
    // The number is kept as text. atoi gives 0 when it is empty or does not start with a number,
    // and nine digits still fit a 32-bit int.
    if (m_pSelfNumber)
        m_pSelfNumber->SetValue(std::atoi(GameInfo::s_gameInfo.m_userInfo.m_strLoginText2.c_str()));
    ShowParts(true);
    // The slide ends at the menu back's rendered x, and starts only after ShowParts has made the
    // panel visible.
    if (m_pPanel && m_pMenuManger && m_pMenuManger->GetMenuBack())
        m_pPanel->OnButtonElasticMoveInX(kSlide, m_pMenuManger->GetMenuBack()->GetRenderPositionX(), 0);
    friend_parts::ShowTitlePanel(m_pMenuManger, true);
}

void CCFindFriendMenu::OnMoveOut() {
    // The slide is stopped before hiding, so that leaving early does not keep a hidden panel
    // moving.
    if (m_pPanel) m_pPanel->StopMoveInAction();
    ShowParts(false);
    m_warnings.Close();
    friend_parts::ShowTitlePanel(m_pMenuManger, false);
}

void CCFindFriendMenu::DelRequest() {
    // Deleting null does nothing, so this also works before the first search. The pointer is
    // cleared because GetFoundUser hands it out and the destructor comes through here again.
    delete m_pFound;
    m_pFound = nullptr;
}

void CCFindFriendMenu::SendFindUser() {
    auto* packet = new SocketPacket();
    packet->SetCommand(kCmdFindUser);
    *packet << (m_pInput ? m_pInput->GetText() : std::string());
    // The method itself is passed as the repeat action, so a repeated search builds a new packet
    // from the text then in the box. Without an input box the text is empty.
    SendWithRepeat(packet, &CCFindFriendMenu::SendFindUser);
}

void CCFindFriendMenu::OnRecvPacket(SocketPacket* packet) {
    // A null packet or another command is ignored.
    if (packet && packet->GetCommand() == kCmdFindUser) RecvFindUser(packet);
}

void CCFindFriendMenu::RecvFindUser(SocketPacket* packet) {
    social_answers::SFindUserAnswer answer;
    AnswerReader in(*packet, "CCFindFriendMenu::RecvFindUser");
    const bool whole = social_answers::ReadFindUser(in, answer);
    // Both tests are needed: a search that finds nobody is a whole answer too, but its user is
    // null.
    if (whole && answer.user) {
        // The previous result is freed before its pointer is overwritten, or it would leak.
        // release() then stops the answer from deleting the new record at the end of this method,
        // and the record is in place before the menu changes.
        DelRequest();
        m_pFound = answer.user.release();
        ChangeToMenu(CCResultFindFriend::kMenuId);
        return;
    }
    // A `found` of 0 is an ordinary miss and is not logged; any other value here means the record
    // was cut short. Both show the same warning, and an earlier result is kept.
    if (answer.found != 0)
        engine::log("---CCFindFriendMenu::RecvFindUser: the player's record runs past the answer");
    // The input box draws above other widgets and would cover the warning.
    if (m_pInput) m_pInput->OnHide();
    m_warnings.Show(kNotFound);
}

void CCFindFriendMenu::OnEnded(void* sender, std::string targetId) {
    if (sender && sender == m_pFindButton) {
        SendFindUser();
        return;
    }
    // Read before the warning box handles the press, since closing it could lose the title. Only
    // the general error repeats the search; after "not found" the player returns to the input box
    // to change the number.
    const bool error = m_warnings.IsOpen() && m_warnings.GetTitleKey() == CCMenuWarnings::kError.title;
    if (m_warnings.OnEnded(sender)) {
        if (m_pInput) m_pInput->OnShow();
        if (error) SendFindUser();
        return;
    }
    // Other presses, such as the back button, reach the base menu only when they name a target.
    if (!targetId.empty()) CCGameMenu::OnEnded(sender, targetId);
}
