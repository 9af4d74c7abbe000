/*
 * Fills one lasting card with the player that the search screen found and sends an add request for
 * that player. OnMoveIn takes the record through GetRequestInfo, shows the card and makes it the
 * single row of the menu list. OnSelect opens the general's popup or sends the request;
 * RecvAddFriend then changes menu or opens a warning box, and OnEnded turns a click in that box
 * into another try or a return to "FRIEND". The target is held apart from the card, so
 * SendAddFriend also works for an id given through SetTargetUserId.
 */
#include "menu/social/friends/CCResultFindFriend.h"

#include "engine/Log.h"
#include "menu/lists/CCCreateMenuButtonManger.h"
#include "menu/cards/CCGeneralHeadButton.h"
#include "menu/lists/CCMenuButtonList.h"
#include "menu/buttons/CCMenuOnSelectButton.h"
#include "menu/buttons/CCMenuTopButton.h"
#include "menu/buttons/CCMenuTopTitle.h"
#include "menu/lists/CCPaperStageButton.h"
#include "menu/boxes/CCWarnInfoPopup.h"
#include "menu/MenuManger.h"
#include "menu/popups/CCGeneralCheckPopup.h"
#include "menu/popups/PopupParts.h"
#include "menu/social/friends/CCFindFriendMenu.h"
#include "menu/social/friends/CFriendCardList.h"
#include "menu/social/friends/FriendScreenParts.h"
#include "menu/social/SocialAnswers.h"
#include "model/SBaseBufInfo.h"
#include "model/SUserGeneralInfo.h"
#include "net/AnswerReader.h"
#include "net/SocketPacket.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/numbers/CCLabelAtlasNumber.h"

using popup_parts::Keep;

namespace {
constexpr float kListOffsetX = -25;
constexpr float kAddX = 0.303f, kAddY = 0.07f;  // of the card's size
constexpr float kHeadX = -0.36f;                // of the card's width
const char kAddKey[] = "AddButton";
constexpr uint8_t kStatusOk = 1;
// Looked up by status in RecvAddFriend. A status without an entry, such as 7, ends in the general
// error box, which is not the box these entries share.
constexpr SStatusWarning kAddFailed[] = {
    {2, CCResultFindFriend::kAddFailedTitle, "SpecializationWarning_0024"},
    {3, CCResultFindFriend::kAddFailedTitle, "SpecializationWarning_0025"},
    {4, "MainPanelMakeFriendEachOther", "SpecializationWarning_0085"},
    {5, CCResultFindFriend::kAddFailedTitle, "SpecializationWarning_0029"},
    {6, CCResultFindFriend::kAddFailedTitle, "SpecializationWarning_0030"}};
}  // namespace

CCResultFindFriend* CCResultFindFriend::create(MenuManger* manager) {
    auto* menu = new CCResultFindFriend();
    menu->Init(manager);
    return menu;
}

CCResultFindFriend::CCResultFindFriend() : m_warnings(this) {}

CCResultFindFriend::~CCResultFindFriend() {
    CCMenuButtonList* list = m_pMenuManger ? m_pMenuManger->GetMenuList() : nullptr;
    // The menu list belongs to the manager and may hold another screen's rows by now, so it is
    // emptied only if its first row is this card. Otherwise it would keep a pointer to the card
    // deleted below.
    if (m_pCard && list && !list->GetRows().empty() && list->GetRows()[0] == m_pCard) list->RemoveOldButton();
    m_vecListButton.clear();  // the card is deleted here, not by the base
    delete m_pCard;
    delete m_pGeneralPopup;
}

void CCResultFindFriend::Init(MenuManger* manager) {
    CCGameMenu::Init(manager);
    m_pGeneralPopup = CCGeneralCheckPopup::create(this, false, false, false, false, false, false);
    friend_parts::MakeTitle(this, "TitleSearchResault.png", "ResultFindFriend_Title",
                            "ResultFindFriend_return", CCFindFriendMenu::kMenuId, m_pTopTitle, m_pBackButton);
    CCGameLayer* layer = manager ? manager->GetLayer(EPRIORITY_UI_15) : nullptr;
    // The card is built once and refilled on each OnMoveIn. Without a layer there is none, which
    // is why the other methods test m_pCard.
    if (layer) m_pCard = CCCreateMenuButtonManger::CreateGeneralPaper(this, layer);
    if (m_pCard) {
        m_pCard->SetOwnerId(kMenuId);
        m_pCard->SetTargetId("");
        m_pCard->SetChange(true);
        if (auto* head = Keep(m_pCard, "GeneralHead",
                              CCGeneralHeadButton::create(layer, CCGeneralHeadButton::kHeadPortrait))) {
            head->OnInit(this, "");
            head->SetLocalPos(kHeadX * m_pCard->GetWidth(), 0);
            head->SetLocalZOrder(1);
        }
        if (auto* add = Keep(m_pCard, kAddKey,
                             CCMenuOnSelectButton::create(friend_parts::kSheet, "AddFriendAdd.png", layer))) {
            add->OnInit(this, "");
            // On a card 500 wide and 200 high the add button lands at (151.5, 14), and the head
            // above at x = -180.
            add->SetLocalPos(kAddX * m_pCard->GetWidth(), kAddY * m_pCard->GetHeight());
            add->SetLocalZOrder(1);
        }
    }
    if (CCMenuButtonList* list = manager ? manager->GetMenuList() : nullptr)
        m_fListX = list->GetRenderPositionX() + kListOffsetX;
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pTopTitle), false);
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pBackButton), false);
    OnHidePaper();
}

void CCResultFindFriend::FixedUpdate() {
    m_warnings.FixedUpdate();
    if (m_pGeneralPopup) m_pGeneralPopup->FixedUpdate();
}

void CCResultFindFriend::OnShowPaper() {
    // Without a found player the card stays empty and offers nothing to add.
    CFriendCardList::ShowCard(m_pCard, true, {"GeneralHead", "Lev", "FontName"});
    if (m_pCard) popup_parts::Show(dynamic_cast<CCMenuAnime*>(m_pCard->GetChild(kAddKey)), m_bFound);
}

void CCResultFindFriend::OnHidePaper() {
    // "LoginTime" is hidden here but is not among the parts OnShowPaper shows, so once Init has
    // run it stays out of sight on this card.
    CFriendCardList::ShowCard(m_pCard, false, {"GeneralHead", "Lev", "FontName", "LoginTime", kAddKey});
}

void CCResultFindFriend::GetRequestInfo() {
    const SOtherUserInfo* found = nullptr;
    // The search result is read from the registered search screen itself. If none is registered,
    // or the menu under that id has another type, the cast gives null and it counts as nothing
    // found.
    if (auto* search = dynamic_cast<CCFindFriendMenu*>(
            m_pMenuManger ? m_pMenuManger->GetGameMenu(CCFindFriendMenu::kMenuId) : nullptr))
        found = search->GetFoundUser();
    m_bFound = found != nullptr;
    // Overwrites a target set through SetTargetUserId, even when nothing was found: the id is then
    // 0 and SendAddFriend sends nothing.
    m_bHasTarget = m_bFound;
    m_unTargetId = found ? found->m_unUserId : 0;
    if (!m_pCard) return;
    // The parts are written in the empty case too, or the card would go on showing the previous
    // player. The level loses its fraction: 12.7 is shown as 12.
    if (auto* head = dynamic_cast<CCGeneralHeadButton*>(m_pCard->GetChild("GeneralHead")))
        head->SetHeadInfo(found ? found->m_pGeneral : nullptr);
    if (auto* lev = dynamic_cast<CCLabelAtlasNumber*>(m_pCard->GetChild("Lev")))
        lev->SetValue(found ? static_cast<int>(found->m_fLevel) : 0);
    if (auto* name = dynamic_cast<CCFontShadowEx*>(m_pCard->GetChild("FontName")))
        name->SetString(found ? found->m_strName : std::string());
}

void CCResultFindFriend::OnMoveIn() {
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pTopTitle), true);
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pBackButton), true);
    friend_parts::ShowTitlePanel(m_pMenuManger, true);
    // Must come before OnShowPaper, which shows or hides the add button by the m_bFound set here.
    GetRequestInfo();
    OnShowPaper();
    m_vecListButton.clear();
    if (m_pCard) m_vecListButton.push_back(m_pCard);
    if (m_pMenuManger) m_pMenuManger->InitMenuList(m_vecListButton, m_fListX, false, 0);
}

void CCResultFindFriend::OnMoveOut() {
    // The list drops its row while the card lives on in m_pCard for the next visit.
    if (m_pMenuManger && m_pMenuManger->GetMenuList()) m_pMenuManger->GetMenuList()->RemoveOldButton();
    m_vecListButton.clear();
    OnHidePaper();
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pTopTitle), false);
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pBackButton), false);
    m_warnings.Close();
    if (m_pGeneralPopup && m_pGeneralPopup->IsShown()) m_pGeneralPopup->OnHide();
    friend_parts::ShowTitlePanel(m_pMenuManger, false);
}

void CCResultFindFriend::OnClickButton(CCMenuClickButton* button, const std::string& targetId) {
    // The back button was given the search screen as its target in Init. Where that screen is not
    // registered the target is replaced, since there would be no menu to change to.
    const bool noSearch = targetId == CCFindFriendMenu::kMenuId && m_pMenuManger &&
                          !m_pMenuManger->GetGameMenu(CCFindFriendMenu::kMenuId);
    CCGameMenu::OnClickButton(button, noSearch ? "FRIEND" : targetId);
}

void CCResultFindFriend::OnSelect(void* sender) {
    // A null sender is turned away first, because it would compare equal to a child that is null.
    if (!m_pCard || !sender) return;
    if (sender == m_pCard->GetChild("GeneralHead")) {
        auto* head = static_cast<CCGeneralHeadButton*>(sender);
        if (m_pGeneralPopup && m_bFound && head->GetGeneralInfo()) {
            m_pGeneralPopup->SetGeneralInfo(head->GetGeneralInfo());
            m_pGeneralPopup->OnMoveIn();
        }
    } else if (sender == m_pCard->GetChild(kAddKey)) {
        SendAddFriend(true);
    }
}

void CCResultFindFriend::SendAddFriend(bool returnToHub) {
    // Stored even if nothing is sent; RecvAddFriend reads it when the answer comes, so it reflects
    // the latest call.
    m_bReturn = returnToHub;
    if (!m_bHasTarget) {
        engine::log("---CCResultFindFriend::SendAddFriend: no player to add");
        return;
    }
    auto* packet = new SocketPacket();
    packet->SetCommand(kCmdAddFriend);
    // The byte goes before the id here, while request 20 of the requests screen writes its id
    // first. The order is part of the message.
    PutByte(*packet, 1);
    *packet << m_unTargetId;
    // The cast picks the overload without arguments as the one to repeat. It passes false, so a
    // success after a repeat leaves the player on this screen.
    SendWithRepeat(packet, static_cast<void (CCResultFindFriend::*)()>(&CCResultFindFriend::SendAddFriend));
}

void CCResultFindFriend::OnRecvPacket(SocketPacket* packet) {
    if (packet && packet->GetCommand() == kCmdAddFriend) RecvAddFriend(packet);
}

void CCResultFindFriend::RecvAddFriend(SocketPacket* packet) {
    social_answers::SStatusAnswer answer;
    AnswerReader in(*packet, "CCResultFindFriend::RecvAddFriend");
    // 0 is neither kStatusOk nor in kAddFailed, so an unreadable answer falls through to
    // ShowError.
    const uint8_t status = social_answers::ReadStatus(in, answer) ? answer.status : 0;  // empty: an error
    if (status == kStatusOk) {
        if (m_bReturn) ChangeToMenu("FRIEND");
        return;
    }
    // One box for every refusal: each status sets its title and text again.
    for (const SStatusWarning& rule : kAddFailed) {
        if (rule.status == status) {
            m_warnings.Show(rule, true);
            return;
        }
    }
    m_warnings.ShowError();
}

void CCResultFindFriend::OnEnded(void* sender, std::string targetId) {
    if (m_warnings.IsOpen()) {
        const CCWarnInfoPopup* failed = m_warnings.GetBox(true);
        // Worked out before the warnings handle the click, so that it does not depend on what
        // OnEnded does to the box. Each status in kAddFailed opens this box, so its OK sends the
        // request again whatever the refusal was; other clicks the warnings accept lead to
        // "FRIEND".
        const bool retry = failed && sender && sender == static_cast<const void*>(failed->GetOkButton());
        if (m_warnings.OnEnded(sender)) {
            if (retry)
                SendAddFriend(true);  // the add-failed box's OK tries again
            else
                ChangeToMenu("FRIEND");
            return;
        }
    }
    if (!targetId.empty()) CCGameMenu::OnEnded(sender, targetId);
}

void CCResultFindFriend::OnDrawRect() {
    if (m_pGeneralPopup) m_pGeneralPopup->OnDrawRect();
}
