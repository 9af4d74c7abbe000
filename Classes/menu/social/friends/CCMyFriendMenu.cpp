/*
 * Lists the model's friends as cards and deletes one after a confirmation and the server's answer.
 * The cards point at records that GameInfo holds and a refresh may replace, so presses and
 * deletions compare them with the model before using them. A deletion runs from OnSelect through
 * the box in OnEnded to SendDelFriend, then from RecvDelFriend to DeleteFriend, carried by the
 * user id and not by a pointer. GetFriendList has to run before ShowList, which arranges the cards
 * already built.
 */
#include "menu/social/friends/CCMyFriendMenu.h"

#include <algorithm>
#include <vector>

#include "engine/Log.h"
#include "menu/lists/CCMenuButtonList.h"
#include "menu/buttons/CCMenuOnSelectButton.h"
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
#include "ui/numbers/CCLabelAtlasNDM.h"

using popup_parts::Keep;

namespace {
constexpr float kListOffsetX = -25;
constexpr float kDelX = 0.303f, kDelY = 0.07f;  // of the card's size
constexpr float kPaperY = -0.42f;               // of the menu back's height
constexpr int kPaperZOrder = 10;
const char kDelKey[] = "DelButton";

std::vector<SOtherUserInfo*>& Friends() {
    return GameInfo::s_gameInfo.m_userInfo.m_vecFriend;
}

// A record of a card that the model still holds (a refresh replaces the records).
bool IsFriend(const SOtherUserInfo* record) {
    // Compares addresses and reads nothing through record, which may be left over from before a
    // refresh. Null gives false.
    const std::vector<SOtherUserInfo*>& friends = Friends();
    return record && std::find(friends.begin(), friends.end(), record) != friends.end();
}
}  // namespace

CCMyFriendMenu* CCMyFriendMenu::create(MenuManger* manager) {
    auto* menu = new CCMyFriendMenu();
    menu->Init(manager);
    return menu;
}

CCMyFriendMenu::CCMyFriendMenu() : m_cards(this), m_warnings(this) {}

CCMyFriendMenu::~CCMyFriendMenu() {
    // The cards go first, while the menu they were made for is still whole. The popup is deleted
    // by hand because it has no parent to do it.
    m_cards.DropAll();
    delete m_pGeneralPopup;
}

void CCMyFriendMenu::Init(MenuManger* manager) {
    CCGameMenu::Init(manager);
    m_pGeneralPopup = CCGeneralCheckPopup::create(this, false, false, false, false, false, false);
    friend_parts::MakeTitle(this, "TitleMyFriend.png", "MyFriendMenu_Title", "MyFriendMenu_return", "FRIEND",
                            m_pTopTitle, m_pBackButton);
    m_pSortButton = friend_parts::MakeSortButton(this, "MyFriendMenu_Sort");
    CCGameLayer* layer = manager ? manager->GetLayer(EPRIORITY_UI_15) : nullptr;
    CCTransform* back = manager ? manager->GetMenuBack() : nullptr;
    if (layer && back) {
        m_pPaper = Keep(back, "CCMyFriendMenu_Paper",
                        CCMenuAnime::create("MainBag", "MainBagPaper.png", layer, false));
        if (m_pPaper) {
            m_pPaper->SetLocalPos(0, kPaperY * back->GetHeight());
            m_pPaper->SetLocalZOrder(kPaperZOrder);
            SLabelAtlasInfo info;
            info.strMapFile = "BagTagNum";
            info.itemWidth = 20;
            info.itemHeight = 30;
            // In ASCII '/' comes directly before '0', so the first cell of the strip is the slash
            // and the ten digits follow it. One strip thus serves a text such as 12/50.
            info.startChar = '/';
            m_pCount = Keep(m_pPaper, "GridNum", CCLabelAtlasNDM::create(info, "/", layer, 3));
            if (m_pCount) {
                m_pCount->SetShowZero(true, true);
                m_pCount->SetLocalZOrder(1);
            }
        }
    }
    // The cards stand 25 to the left of the list's own place: a list at 300 gives 275.
    if (CCMenuButtonList* list = manager ? manager->GetMenuList() : nullptr)
        m_fListX = list->GetRenderPositionX() + kListOffsetX;
    ShowParts(false);
}

void CCMyFriendMenu::FixedUpdate() {
    m_warnings.FixedUpdate();
    if (m_pGeneralPopup) m_pGeneralPopup->FixedUpdate();
}

void CCMyFriendMenu::ShowParts(bool show) {
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pTopTitle), show);
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pBackButton), show);
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pSortButton), show);
    // The plate with the count needs at least one friend; with none, showing the screen leaves it
    // hidden. When hiding, the count plays no part.
    const bool plate = show && GameInfo::s_gameInfo.m_userInfo.GetCurFriendCount() != 0;
    popup_parts::Show(m_pPaper, plate);
    popup_parts::Show(m_pCount, plate);
}

void CCMyFriendMenu::GetFriendList() {
    const SGameUserInfo& user = GameInfo::s_gameInfo.m_userInfo;
    if (m_pCount) m_pCount->SetValue(user.GetCurFriendCount(), user.GetMaxFriendCount());
    const bool refreshed = m_pMenuManger && (m_pMenuManger->GetRefreshMask() & GameInfo::kMaskFriends) != 0;
    // Either sign is enough to start afresh: the manager reports a friends refresh, or the cards
    // no longer stand for the records in the model. Keeping them would leave cards pointing at
    // replaced records.
    if (refreshed || !m_cards.Matches(Friends())) DelFriend();
    // GetBuilt counts the friends already dealt with, so a second call continues where the first
    // ended: with 5 friends and 3 done, positions 3 and 4 are built.
    for (size_t i = m_cards.GetBuilt(); i < Friends().size(); ++i) {
        SOtherUserInfo* record = Friends()[i];
        CCPaperStageButton* card = m_cards.MakeCard(kMenuId, record);
        if (!card) {
            // The position still counts as dealt with. Otherwise the next call would start too
            // early and give friends further back a second card.
            m_cards.SetBuilt(m_cards.GetBuilt() + 1);  // the friend stays without a card
            continue;
        }
        if (auto* del = Keep(card, kDelKey,
                             CCMenuOnSelectButton::create(friend_parts::kSheet, "AddFriendDel.png",
                                                          m_pMenuManger->GetLayer(EPRIORITY_UI_15)))) {
            del->OnInit(this, "");
            del->SetLocalPos(kDelX * card->GetWidth(), kDelY * card->GetHeight());
            del->SetLocalZOrder(1);
        }
        m_cards.Add(record, card);
    }
}

void CCMyFriendMenu::DelFriend() {
    m_cards.DropAll();
}

void CCMyFriendMenu::ShowList(int sortIndex) {
    // In C++ the remainder keeps the sign, so adding the count and reducing again brings any step
    // into 0 to 3: 4 becomes 0, and -1 becomes -1, then 3.
    m_nSortIndex = ((sortIndex % kSortCount) + kSortCount) % kSortCount;
    if (m_pSortButton) m_pSortButton->OnChangeRes(m_resSort[m_nSortIndex]);
    m_cards.ShowList(m_nSortIndex, {"GeneralHead", "Lev", "FontName", "LoginTime", kDelKey}, m_fListX);
}

void CCMyFriendMenu::OnSortChange() {
    ShowList(m_nSortIndex + 1);
}

void CCMyFriendMenu::OnMoveIn() {
    m_nSortIndex = 0;
    m_bShown = true;
    // Comes before the test below, which looks at the cards and not at the friends: if not one
    // card could be made, the empty box appears as well.
    GetFriendList();
    ShowParts(true);
    if (!m_cards.GetCards().empty())
        ShowList(0);
    else
        m_warnings.Show(kEmpty);
    friend_parts::ShowTitlePanel(m_pMenuManger, true);
}

void CCMyFriendMenu::OnMoveOut() {
    m_bShown = false;
    // The list lets go of its buttons before the cards are hidden. The cards themselves stay
    // built, and the next entry reuses them if they still match the model.
    if (m_pMenuManger && m_pMenuManger->GetMenuList()) m_pMenuManger->GetMenuList()->RemoveOldButton();
    m_vecListButton.clear();
    m_cards.ShowAll(false, {"GeneralHead", "Lev", "FontName", "LoginTime", kDelKey});
    ShowParts(false);
    m_warnings.Close();
    if (m_pGeneralPopup && m_pGeneralPopup->IsShown()) m_pGeneralPopup->OnHide();
    friend_parts::ShowTitlePanel(m_pMenuManger, false);
}

SOtherUserInfo* CCMyFriendMenu::FindUserInfo(const void* sender) const {
    return m_cards.Find(sender, {"GeneralHead", kDelKey});
}

void CCMyFriendMenu::OnSelect(void* sender) {
    SOtherUserInfo* record = m_cards.Find(sender, {kDelKey});
    // Covers two cases: the sender is no delete button, so record is null, or its record has been
    // replaced. The id may be read only after this.
    if (!IsFriend(record)) return;
    m_unSelected = record->m_unUserId;
    m_bSelected = true;
    m_warnings.Show(kDelConfirm, true);
}

void CCMyFriendMenu::OnEnded(void* sender, std::string targetId) {
    // Heads are tested first, and such a press ends here even if no popup opens. The membership
    // test precedes the read of the general, as the record may be gone.
    if (SOtherUserInfo* record = m_cards.Find(sender, {"GeneralHead"})) {
        if (m_pGeneralPopup && IsFriend(record) && record->m_pGeneral) {
            m_pGeneralPopup->SetGeneralInfo(record->m_pGeneral);
            m_pGeneralPopup->OnMoveIn();
        }
        return;
    }
    if (m_warnings.IsOpen()) {
        // Title and button are noted before the box handles the press, because it may close and
        // lose them. The title then tells which question was answered.
        const std::string title = m_warnings.GetTitleKey();
        const bool ok = m_warnings.IsOk(sender), cancel = m_warnings.IsCancel(sender);
        if (m_warnings.OnEnded(sender)) {
            if (title == kDelConfirm.title) {
                if (ok) SendDelFriend();
                if (cancel) m_bSelected = false;
            } else if (title == kEmpty.title) {
                ChangeToMenu("FRIEND");
            } else if (title == CCMenuWarnings::kError.title) {
                // After an error the cards are laid out again in the order they had.
                ShowList(m_nSortIndex);
            }
            return;
        }
    }
    if (!targetId.empty()) CCGameMenu::OnEnded(sender, targetId);
}

void CCMyFriendMenu::SendDelFriend() {
    if (!m_bSelected) return;
    auto* packet = new SocketPacket();
    packet->SetCommand(kCmdDelFriend);
    *packet << m_unSelected;
    // The id is noted only once the request is really sent, so RecvDelFriend ignores an answer
    // when nothing is pending. It is a copy of its own: choosing another friend meanwhile does not
    // change whom the answer deletes.
    if (SendWithRefresh(packet, GameInfo::kMaskFriends, "FRIEND") == ESendResult::kSent) {
        m_unDeleting = m_unSelected;
        m_bDeleting = true;
    }
}

void CCMyFriendMenu::OnRecvPacket(SocketPacket* packet) {
    if (packet && packet->GetCommand() == kCmdDelFriend) RecvDelFriend(packet);
}

void CCMyFriendMenu::RecvDelFriend(SocketPacket* packet) {
    social_answers::SStatusAnswer answer;
    AnswerReader in(*packet, "CCMyFriendMenu::RecvDelFriend");
    if (!social_answers::ReadStatus(in, answer)) {
        engine::log("---CCMyFriendMenu::RecvDelFriend: empty answer, nothing deleted");
        return;
    }
    if (!m_bDeleting) return;  // no deletion of ours is under way
    // Cleared before the status is looked at, so a refusal, status 0, ends the request too and a
    // repeated answer does nothing.
    m_bDeleting = false;
    // The answer names no friend: the one of the request is looked up again by its id.
    if (answer.status != 0) DeleteFriend(m_unDeleting);
}

void CCMyFriendMenu::DeleteFriend(unsigned int userId) {
    std::vector<SOtherUserInfo*>& friends = Friends();
    // Cards of records that a refresh has replaced are dropped before anything reads them.
    if (!m_cards.Matches(friends)) DelFriend();
    auto it = std::find_if(friends.begin(), friends.end(),
                           [userId](const SOtherUserInfo* f) { return f && f->m_unUserId == userId; });
    // A refresh may have removed the friend already; then just the selection is left to clear.
    if (it == friends.end()) {
        m_bSelected = false;
        return;
    }
    SOtherUserInfo* record = *it;
    // The order matters: the screen's vector and the manager's list release the buttons before the
    // card is removed, and the popup is compared while the record can still be read. The record
    // leaves the model before it is deleted, so the model does not keep a dead pointer.
    m_vecListButton.clear();
    if (m_pMenuManger && m_pMenuManger->GetMenuList()) m_pMenuManger->GetMenuList()->RemoveOldButton();
    m_cards.Remove(record);
    if (m_pGeneralPopup && m_pGeneralPopup->IsShown() && m_pGeneralPopup->GetGeneral() == record->m_pGeneral)
        m_pGeneralPopup->OnHide();
    friends.erase(it);
    delete record;
    // The cards left stand for the friends at the front positions.
    m_cards.SetBuilt(m_cards.GetCards().size());
    m_bSelected = false;
    if (!m_bShown) return;  // the next entry shows the list
    // Updates the count and builds whatever is missing. With 5 friends and 5 cards, one deletion
    // leaves 4 of each and nothing is built; if a refresh had replaced the records, all 4 are
    // built anew.
    GetFriendList();
    if (!m_cards.GetCards().empty())
        ShowList(m_nSortIndex);
    else
        m_warnings.Show(kEmpty);
}

void CCMyFriendMenu::OnDrawRect() {
    if (m_pGeneralPopup) m_pGeneralPopup->OnDrawRect();
}
