// The recommended players, registered under "RECOMMEND_FRIEND": a sortable list of player cards with an add
// button that asks through the result screen (request 19). No source fills the list, so it shows empty.
#pragma once
#include <string>

#include "menu/CCGameMenu.h"
#include "menu/social/friends/CFriendCardList.h"

class CCGeneralCheckPopup;
class CCMenuSortButton;
class CCMenuTopButton;
class CCMenuTopTitle;
struct SOtherUserInfo;

class CCRecommendFriendMenu : public CCGameMenu {
public:
    static constexpr const char* kMenuId = "RECOMMEND_FRIEND";
    static constexpr int kSortCount = 4;
    static CCRecommendFriendMenu* create(MenuManger* manager);
    CCRecommendFriendMenu();
    ~CCRecommendFriendMenu() override;

    void Init(MenuManger* manager);
    void FixedUpdate() override;
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnSelect(void*) override {}
    void OnDrawRect() override;
    void OnEnded(void* sender, std::string targetId) override;
    void OnSortChange() override;

    void Create() {}  // the recommendations have no source
    void ShowList(int sortIndex);
    SOtherUserInfo* FindUserInfo(const void* sender, const char* key) const;
    void Destory();  // drops every card

    const CFriendCardList& GetCards() const { return m_cards; }
    CFriendCardList& GetCards() { return m_cards; }
    int GetSortIndex() const { return m_nSortIndex; }

private:
    void ShowParts(bool show);

    CFriendCardList m_cards;
    CCGeneralCheckPopup* m_pGeneralPopup = nullptr;  // owned
    CCMenuTopTitle* m_pTopTitle = nullptr;           // owned by the manager's title panel
    CCMenuTopButton* m_pBackButton = nullptr;        // owned by the manager's title panel
    CCMenuSortButton* m_pSortButton = nullptr;       // owned by the manager's menu back
};
