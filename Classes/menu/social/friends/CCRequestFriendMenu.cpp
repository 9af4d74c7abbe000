/*
 * Turns the model's incoming requests into cards and sends the player's answer to one of them.
 * OnMoveIn builds the missing cards and shows them sorted, OnEnded maps a pressed button back to
 * its record, and SendRequestFriend sends that record's id. m_unSelected and m_bAnswering remember
 * the pending request until RecvRequestFriend changes the model and, on an open screen, runs
 * OnMoveIn again. Cards are keyed by the address of a record, so they are compared with the
 * model's list before new ones are added or an answer is applied.
 */
#include "menu/social/friends/CCRequestFriendMenu.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "menu/lists/CCMenuButtonList.h"
#include "menu/buttons/CCMenuSortButton.h"
#include "menu/buttons/CCMenuTopButton.h"
#include "menu/buttons/CCMenuTopTitle.h"
#include "menu/lists/CCPaperStageButton.h"
#include "menu/MenuManger.h"
#include "menu/popups/CCGeneralCheckPopup.h"
#include "menu/popups/PopupParts.h"
#include "menu/social/friends/FriendScreenParts.h"
#include "menu/social/SocialAnswers.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"
#include "net/AnswerReader.h"
#include "net/SocketPacket.h"
#include "ui/buttons/CCMenuClickButton.h"

using popup_parts::Keep;

namespace {
constexpr float kListOffsetX = -25;
// With a card 500 wide and a button 100 wide, agree lands at 0.26 * 500 - 60 = 70 and refuse at
// 0.23 * 500 + 60 = 175: agree sits on the left, and wider buttons push the two apart.
constexpr float kAgreeX = 0.26f, kRefuseX = 0.23f;  // of the card's width, less / plus 0.6 button widths
constexpr float kButtonShift = 0.6f;
constexpr float kButtonY = 0.07f;  // of the card's height
const char kAgreeKey[] = "AgreeButton";
const char kRefuseKey[] = "RefuseButton";
constexpr uint8_t kStatusOk = 1;
constexpr SStatusWarning kFriendsFull[] = {{5, "", "SpecializationWarning_0029"},
                                           {6, "", "SpecializationWarning_0030"}};

std::vector<SOtherUserInfo*>& Requests() {
    return GameInfo::s_gameInfo.m_userInfo.m_vecRequest;
}

// A record of a card that the model still holds (a refresh replaces the records).
bool IsRequest(const SOtherUserInfo* record) {
    // Just the address is compared and nothing is read through it, so a record that has already
    // been freed can be tested too.
    return record && std::find(Requests().begin(), Requests().end(), record) != Requests().end();
}
}  // namespace

CCRequestFriendMenu* CCRequestFriendMenu::create(MenuManger* manager) {
    auto* menu = new CCRequestFriendMenu();
    menu->Init(manager);
    return menu;
}

CCRequestFriendMenu::CCRequestFriendMenu() : m_cards(this), m_warnings(this) {}

CCRequestFriendMenu::~CCRequestFriendMenu() {
    // DropAll takes the cards out of the owner's rows and the manager's menu list before deleting
    // them. The destructor of m_cards deletes without doing so, which would leave pointers to
    // freed cards behind.
    m_cards.DropAll();
    delete m_pGeneralPopup;
}

void CCRequestFriendMenu::Init(MenuManger* manager) {
    CCGameMenu::Init(manager);
    m_pGeneralPopup = CCGeneralCheckPopup::create(this, false, false, false, false, false, false);
    friend_parts::MakeTitle(this, "TitleFriendRequest.png", "RequestFriendMenu_Title",
                            "RequestFriendMenu_return", "FRIEND", m_pTopTitle, m_pBackButton);
    m_pSortButton = friend_parts::MakeSortButton(this, "RequestFriendMenu_Sort");
    if (CCMenuButtonList* list = manager ? manager->GetMenuList() : nullptr)
        m_fListX = list->GetRenderPositionX() + kListOffsetX;
    ShowParts(false);
}

void CCRequestFriendMenu::FixedUpdate() {
    m_warnings.FixedUpdate();
    if (m_pGeneralPopup) m_pGeneralPopup->FixedUpdate();
}

void CCRequestFriendMenu::ShowParts(bool show) {
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pTopTitle), show);
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pBackButton), show);
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pSortButton), show);
}

void CCRequestFriendMenu::GetRequestList() {
    const bool refreshed = m_pMenuManger && (m_pMenuManger->GetRefreshMask() & GameInfo::kMaskRequests) != 0;
    // A refresh of the requests drops the cards even if the records still match, since a card
    // keeps the level and name it was built with. Otherwise new records at the end of the list are
    // added: with cards for the first 2 of 3 requests, the loop below starts at index 2.
    if (refreshed || !m_cards.Matches(Requests())) DelRequest();
    CCGameLayer* layer = m_pMenuManger ? m_pMenuManger->GetLayer(EPRIORITY_UI_15) : nullptr;
    for (size_t i = m_cards.GetBuilt(); i < Requests().size(); ++i) {
        SOtherUserInfo* record = Requests()[i];
        CCPaperStageButton* card = m_cards.MakeCard(kMenuId, record);
        if (!card) {
            // The count now exceeds the number of cards, so the next Matches fails and the next
            // GetRequestList tries all the cards afresh.
            m_cards.SetBuilt(m_cards.GetBuilt() + 1);  // the request stays without a card
            continue;
        }
        // The size is read before Add, which cuts the card's height to 0.85 of itself: on a card
        // 200 high the buttons get y = 14 here, but would get 11.9 afterwards.
        const float w = card->GetWidth(), h = card->GetHeight();
        for (const auto& b : {std::make_pair(kAgreeKey, "AddFriendAgree.png"),
                              std::make_pair(kRefuseKey, "AddFriendRefuse.png")}) {
            CCMenuClickButton* button =
                Keep(card, b.first, CCMenuClickButton::create(friend_parts::kSheet, b.second, layer));
            if (!button) continue;
            button->OnInit(this, "");
            const float shift = kButtonShift * button->GetWidth();
            // The key is compared by address, which works because the pairs hold the very array
            // named here. An equal string from elsewhere would be placed as the refuse button.
            button->SetLocalPos(b.first == kAgreeKey ? kAgreeX * w - shift : kRefuseX * w + shift,
                                kButtonY * h);
            button->SetLocalZOrder(1);
        }
        m_cards.Add(record, card);
    }
}

void CCRequestFriendMenu::DelRequest() {
    m_cards.DropAll();
}

void CCRequestFriendMenu::ShowList(int sortIndex) {
    // Wraps in both directions, so the index into m_resSort stays within 0 to 3: 4 gives 0, and -1
    // gives -1 + 4 = 3.
    m_nSortIndex = ((sortIndex % kSortCount) + kSortCount) % kSortCount;
    if (m_pSortButton) m_pSortButton->OnChangeRes(m_resSort[m_nSortIndex]);
    m_cards.ShowList(m_nSortIndex, {"GeneralHead", "Lev", "FontName", kAgreeKey, kRefuseKey}, m_fListX);
}

void CCRequestFriendMenu::OnSortChange() {
    ShowList(m_nSortIndex + 1);
}

// Also runs after an applied answer while the screen is open. The sorting then returns to 0, and
// when no card is left the empty-list warning is shown instead of the list.
void CCRequestFriendMenu::OnMoveIn() {
    m_nSortIndex = 0;
    ShowParts(true);
    GetRequestList();
    if (!m_cards.GetCards().empty())
        ShowList(0);
    else
        m_warnings.Show(kNoRequests);
    friend_parts::ShowTitlePanel(m_pMenuManger, true);
    m_bShown = true;
}

void CCRequestFriendMenu::OnMoveOut() {
    // The menu list lets go of the rows, but the cards stay in m_cards, hidden, and the next
    // OnMoveIn reuses them if the requests are unchanged.
    if (m_pMenuManger && m_pMenuManger->GetMenuList()) m_pMenuManger->GetMenuList()->RemoveOldButton();
    m_vecListButton.clear();
    m_cards.ShowAll(false, {"GeneralHead", "Lev", "FontName", kAgreeKey, kRefuseKey});
    ShowParts(false);
    m_warnings.Close();
    if (m_pGeneralPopup && m_pGeneralPopup->IsShown()) m_pGeneralPopup->OnHide();
    friend_parts::ShowTitlePanel(m_pMenuManger, false);
    // An answer arriving from now on still changes the model, but no longer brings the screen
    // back.
    m_bShown = false;
}

SOtherUserInfo* CCRequestFriendMenu::FindUserInfo(const void* sender, const char* key) const {
    // A button on a card whose record has left the model finds nothing, so callers may read the
    // record they get.
    SOtherUserInfo* record = m_cards.Find(sender, {key});
    return IsRequest(record) ? record : nullptr;
}

void CCRequestFriendMenu::OnEnded(void* sender, std::string targetId) {
    if (SOtherUserInfo* record = FindUserInfo(sender, "GeneralHead")) {
        if (m_pGeneralPopup && record->m_pGeneral) {
            m_pGeneralPopup->SetGeneralInfo(record->m_pGeneral);
            m_pGeneralPopup->OnMoveIn();
        }
        return;
    }
    for (const char* key : {kAgreeKey, kRefuseKey}) {
        if (SOtherUserInfo* record = FindUserInfo(sender, key)) {
            m_unSelected = record->m_unUserId;
            SendRequestFriend(key == kAgreeKey);
            return;
        }
    }
    // A click that the warnings take as their own leads to "FRIEND", be it in the empty-list box,
    // a refusal or an error.
    if (m_warnings.OnEnded(sender)) {
        ChangeToMenu("FRIEND");
        return;
    }
    if (!targetId.empty()) CCGameMenu::OnEnded(sender, targetId);
}

// The caller sets m_unSelected first. The flag is raised on kSent alone, and RecvRequestFriend
// ignores an answer that arrives while it is down.
void CCRequestFriendMenu::SendRequestFriend(bool agree) {
    auto* packet = new SocketPacket();
    packet->SetCommand(kCmdRequestFriend);
    *packet << m_unSelected;
    PutByte(*packet, agree ? 1 : 0);
    if (SendWithRefresh(packet, GameInfo::kMaskRequests, "FRIEND") == ESendResult::kSent) m_bAnswering = true;
}

void CCRequestFriendMenu::OnRecvPacket(SocketPacket* packet) {
    if (packet && packet->GetCommand() == kCmdRequestFriend) RecvRequestFriend(packet);
}

void CCRequestFriendMenu::RecvRequestFriend(SocketPacket* packet) {
    social_answers::SRequestFriendAnswer answer;
    AnswerReader in(*packet, "CCRequestFriendMenu::RecvRequestFriend");
    const bool whole = social_answers::ReadRequestFriend(in, answer);
    if (!m_bAnswering) return;  // no answer of ours is under way
    // Lowered before the outcome is looked at, so a short or refused answer ends the request too,
    // and a second answer to it is ignored.
    m_bAnswering = false;
    if (!whole) {
        engine::log("---CCRequestFriendMenu::RecvRequestFriend: short answer, the request is kept");
        m_warnings.ShowError();
        return;
    }
    if (answer.status != kStatusOk) {
        m_warnings.ShowStatus(answer.status, {kFriendsFull[0], kFriendsFull[1]});
        return;
    }
    // The answer names no request: the one answered is looked up again by its id, and cards of records
    // that a refresh has replaced are dropped before anything reads them.
    if (!m_cards.Matches(Requests())) DelRequest();
    auto it = std::find_if(Requests().begin(), Requests().end(),
                           [this](const SOtherUserInfo* r) { return r && r->m_unUserId == m_unSelected; });
    if (it == Requests().end()) {
        engine::log("---CCRequestFriendMenu::RecvRequestFriend: request %u is gone", m_unSelected);
        return;
    }
    SOtherUserInfo* record = *it;
    // The popup is closed while the record still exists, because a refused record is deleted
    // further down.
    if (m_pGeneralPopup && m_pGeneralPopup->IsShown() && m_pGeneralPopup->GetGeneral() == record->m_pGeneral)
        m_pGeneralPopup->OnHide();
    // The same object moves to the friends without a copy, so agreeing must not delete it. The
    // answer decides which way it goes, not the button that was pressed.
    if (answer.agreed) GameInfo::s_gameInfo.m_userInfo.m_vecFriend.push_back(record);
    GameInfo::s_gameInfo.DelRequestFriend(record->m_unUserId);
    // The card goes before the record does: it is found by the record's address and was filled
    // from it.
    m_cards.Remove(record);
    m_vecListButton.clear();
    if (!answer.agreed) delete record;  // a refused request is freed
    // Remove leaves the count alone. After one of 3 cards is removed it would stay 3 against 2
    // cards, and the next Matches would fail and force a full rebuild.
    m_cards.SetBuilt(m_cards.GetCards().size());
    if (m_pMenuManger) m_pMenuManger->UpdateTipNum();
    if (m_bShown) OnMoveIn();
}

void CCRequestFriendMenu::OnDrawRect() {
    if (m_pGeneralPopup) m_pGeneralPopup->OnDrawRect();
}
