// The incoming friend requests, registered under "REQUEST_FRIEND": one player card per request with agree
// and refuse buttons (request 20). Agreeing moves the request's record to the friends, refusing deletes it.
#pragma once
#include <string>

#include "menu/CCGameMenu.h"
#include "menu/boxes/CCMenuWarnings.h"
#include "menu/social/friends/CFriendCardList.h"

class CCGeneralCheckPopup;
class CCMenuSortButton;
class CCMenuTopButton;
class CCMenuTopTitle;
struct SOtherUserInfo;

class CCRequestFriendMenu : public CCGameMenu {
public:
    static constexpr const char* kMenuId = "REQUEST_FRIEND";
    static constexpr uint16_t kCmdRequestFriend = 20;
    static constexpr int kSortCount = 4;
    static constexpr SStatusWarning kNoRequests = {0, "MainPanelTitleFriendAdd",
                                                   "SpecializationWarning_0010"};
    static CCRequestFriendMenu* create(MenuManger* manager);
    CCRequestFriendMenu();
    ~CCRequestFriendMenu() override;

    void Init(MenuManger* manager);
    void FixedUpdate() override;
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnSelect(void*) override {}
    void OnDrawRect() override;
    void OnEnded(void* sender, std::string targetId) override;
    void OnSortChange() override;
    void OnRecvPacket(SocketPacket* packet) override;

    // Builds the cards of the requests that have none yet; all of them after a requests refresh.
    void GetRequestList();
    void ShowList(int sortIndex);
    // The request of a card's head button, or of one of its buttons under the key.
    SOtherUserInfo* FindUserInfo(const void* sender, const char* key) const;
    void DelRequest();  // drops every card
    void SendRequestFriend(bool agree);
    void RecvRequestFriend(SocketPacket* packet);

    const CFriendCardList& GetCards() const { return m_cards; }
    CCMenuWarnings& GetWarnings() { return m_warnings; }
    CCGeneralCheckPopup* GetGeneralPopup() const { return m_pGeneralPopup; }
    int GetSortIndex() const { return m_nSortIndex; }
    bool IsShown() const { return m_bShown; }

private:
    void ShowParts(bool show);

    CFriendCardList m_cards;
    CCMenuWarnings m_warnings;
    CCGeneralCheckPopup* m_pGeneralPopup = nullptr;  // owned
    CCMenuTopTitle* m_pTopTitle = nullptr;           // owned by the manager's title panel
    CCMenuTopButton* m_pBackButton = nullptr;        // owned by the manager's title panel
    CCMenuSortButton* m_pSortButton = nullptr;       // owned by the manager's menu back
    // The requester of the request 20 under way, by id: a refresh may replace the records meanwhile.
    unsigned int m_unSelected = 0;
    bool m_bAnswering = false;
    bool m_bShown = false;
};
