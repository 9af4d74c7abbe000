/*
 * Shows recommended players as cards in one of several orders, opens a player's general from the
 * head and passes a press on the add button to another screen. The cards live for one visit:
 * OnMoveIn calls Create before ShowList, and OnMoveOut ends with Destory, so nothing is kept
 * between visits. The request itself is sent by CCResultFindFriend, which receives just the user
 * id.
 */
#include "menu/social/friends/CCRecommendFriendMenu.h"

#include "menu/lists/CCMenuButtonList.h"
#include "menu/buttons/CCMenuSortButton.h"
#include "menu/buttons/CCMenuTopButton.h"
#include "menu/buttons/CCMenuTopTitle.h"
#include "menu/lists/CCPaperStageButton.h"
#include "menu/MenuManger.h"
#include "menu/popups/CCGeneralCheckPopup.h"
#include "menu/popups/PopupParts.h"
#include "menu/social/friends/CCResultFindFriend.h"
#include "menu/social/friends/FriendScreenParts.h"
#include "model/SUserGeneralInfo.h"

namespace {
constexpr float kListOffsetX = 10;
}  // namespace

CCRecommendFriendMenu* CCRecommendFriendMenu::create(MenuManger* manager) {
    auto* menu = new CCRecommendFriendMenu();
    menu->Init(manager);
    return menu;
}

CCRecommendFriendMenu::CCRecommendFriendMenu() : m_cards(this) {}

CCRecommendFriendMenu::~CCRecommendFriendMenu() {
    // The cards may still be there if the menu is destroyed while open, so they are dropped here
    // too. The popup belongs to the menu and goes after them.
    Destory();
    delete m_pGeneralPopup;
}

void CCRecommendFriendMenu::Init(MenuManger* manager) {
    CCGameMenu::Init(manager);
    m_pGeneralPopup = CCGeneralCheckPopup::create(this, false, false, false, false, false, false);
    friend_parts::MakeTitle(this, "TitleFriendRecommend.png", "RecommendFriendMenu_Title",
                            "RecommendFriendMenu_return", "FRIEND", m_pTopTitle, m_pBackButton);
    m_pSortButton = friend_parts::MakeSortButton(this, "RecommendFriendMenu_Sort");
    // Without a manager or a list the position keeps its former value; a list at 300 puts the
    // cards at 310.
    if (CCMenuButtonList* list = manager ? manager->GetMenuList() : nullptr)
        m_fListX = list->GetRenderPositionX() + kListOffsetX;
    ShowParts(false);
}

void CCRecommendFriendMenu::ShowParts(bool show) {
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pTopTitle), show);
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pBackButton), show);
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pSortButton), show);
}

void CCRecommendFriendMenu::FixedUpdate() {
    if (m_pGeneralPopup) m_pGeneralPopup->FixedUpdate();
}

void CCRecommendFriendMenu::ShowList(int sortIndex) {
    // Wraps in both directions: the step after 3 gives 4 and so 0, while -1 gives 3.
    m_nSortIndex = ((sortIndex % kSortCount) + kSortCount) % kSortCount;
    if (m_pSortButton) m_pSortButton->OnChangeRes(m_resSort[m_nSortIndex]);
    m_cards.ShowList(m_nSortIndex, {"GeneralHead", "Lev", "FontName", "AddButton"}, m_fListX);
}

void CCRecommendFriendMenu::OnSortChange() {
    ShowList(m_nSortIndex + 1);
}

void CCRecommendFriendMenu::OnMoveIn() {
    m_nSortIndex = 0;
    // Each visit starts with new cards in order 0, whatever order was chosen last time.
    Create();
    ShowParts(true);
    ShowList(0);
    friend_parts::ShowTitlePanel(m_pMenuManger, true);
}

void CCRecommendFriendMenu::OnMoveOut() {
    ShowParts(false);
    // The popup may be showing the general of a player on one of the cards, so it is closed before
    // Destory drops them.
    if (m_pGeneralPopup && m_pGeneralPopup->IsShown()) m_pGeneralPopup->OnHide();
    friend_parts::ShowTitlePanel(m_pMenuManger, false);
    Destory();
}

void CCRecommendFriendMenu::Destory() {
    m_cards.DropAll();
}

SOtherUserInfo* CCRecommendFriendMenu::FindUserInfo(const void* sender, const char* key) const {
    // Searches for one kind of button per call, which lets OnEnded tell a press on the head from
    // one on the add button of the same card.
    return m_cards.Find(sender, {key});
}

void CCRecommendFriendMenu::OnEnded(void* sender, std::string targetId) {
    if (SOtherUserInfo* record = FindUserInfo(sender, "GeneralHead")) {
        if (m_pGeneralPopup && record->m_pGeneral) {
            m_pGeneralPopup->SetGeneralInfo(record->m_pGeneral);
            m_pGeneralPopup->OnMoveIn();
        }
        // A press on a head ends here even when the player has no general to show.
        return;
    }
    if (SOtherUserInfo* record = FindUserInfo(sender, "AddButton")) {
        // The lookup gives null without a manager, and the cast gives null if the screen is absent
        // or of another type. The press is then used up and no request goes out.
        auto* result = dynamic_cast<CCResultFindFriend*>(
            m_pMenuManger ? m_pMenuManger->GetGameMenu(CCResultFindFriend::kMenuId) : nullptr);
        if (result) {
            // The target is set first because SendAddFriend is not given the id.
            result->SetTargetUserId(record->m_unUserId);
            result->SendAddFriend(true);
        }
        return;
    }
    // Reached by senders that are neither head nor add button, such as the back button; one
    // without a target is ignored.
    if (!targetId.empty()) CCGameMenu::OnEnded(sender, targetId);
}

void CCRecommendFriendMenu::OnDrawRect() {
    if (m_pGeneralPopup) m_pGeneralPopup->OnDrawRect();
}
