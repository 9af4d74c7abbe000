// The friend list, registered under "MY_FRIEND": the friends as player cards in one of four orders, a
// friend's leading general on a press of its head, and deletion after a confirmation (request 21).
#pragma once
#include <string>

#include "menu/CCGameMenu.h"
#include "menu/boxes/CCMenuWarnings.h"
#include "menu/social/friends/CFriendCardList.h"

class CCGeneralCheckPopup;
class CCLabelAtlasNDM;
class CCMenuAnime;
class CCMenuSortButton;
class CCMenuTopButton;
class CCMenuTopTitle;
struct SOtherUserInfo;

class CCMyFriendMenu : public CCGameMenu {
public:
    static constexpr const char* kMenuId = "MY_FRIEND";
    static constexpr uint16_t kCmdDelFriend = 21;
    static constexpr int kSortCount = 4;
    static constexpr SStatusWarning kDelConfirm = {0, "MainPanelTitleFriendDel",
                                                   "SpecializationWarning_0011"};
    static constexpr SStatusWarning kEmpty = {0, "MainPanelTitleFriendEmpty", "SpecializationWarning_0013"};
    static CCMyFriendMenu* create(MenuManger* manager);
    CCMyFriendMenu();
    ~CCMyFriendMenu() override;

    void Init(MenuManger* manager);
    void FixedUpdate() override;
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnSelect(void* sender) override;  // a card's delete button: the confirmation
    void OnDrawRect() override;
    void OnEnded(void* sender, std::string targetId) override;
    void OnSortChange() override;
    void OnRecvPacket(SocketPacket* packet) override;

    // Builds the cards of the friends that have none yet; all of them after a friends refresh.
    void GetFriendList();
    void ShowList(int sortIndex);
    // The friend of a card's head or delete button; null for any other sender.
    SOtherUserInfo* FindUserInfo(const void* sender) const;
    void DelFriend();  // drops every card
    void SendDelFriend();
    void RecvDelFriend(SocketPacket* packet);
    // Removes the friend with this id from the model and the list; nothing when no friend has it.
    void DeleteFriend(unsigned int userId);

    const CFriendCardList& GetCards() const { return m_cards; }
    CCMenuWarnings& GetWarnings() { return m_warnings; }
    CCGeneralCheckPopup* GetGeneralPopup() const { return m_pGeneralPopup; }
    CCMenuSortButton* GetSortButton() const { return m_pSortButton; }
    CCLabelAtlasNDM* GetCountLabel() const { return m_pCount; }
    int GetSortIndex() const { return m_nSortIndex; }
    bool HasSelected() const { return m_bSelected; }

private:
    void ShowParts(bool show);

    CFriendCardList m_cards;
    CCMenuWarnings m_warnings;
    CCGeneralCheckPopup* m_pGeneralPopup = nullptr;  // owned
    CCMenuTopTitle* m_pTopTitle = nullptr;           // owned by the manager's title panel
    CCMenuTopButton* m_pBackButton = nullptr;        // owned by the manager's title panel
    CCMenuSortButton* m_pSortButton = nullptr;       // owned by the manager's menu back
    CCMenuAnime* m_pPaper = nullptr;                 // owned by the manager's menu back
    CCLabelAtlasNDM* m_pCount = nullptr;             // owned by the plate
    // The friend chosen for deletion, by id: a refresh may replace the records meanwhile.
    unsigned int m_unSelected = 0;
    bool m_bSelected = false;
    unsigned int m_unDeleting = 0;  // the friend of the request 21 under way
    bool m_bDeleting = false;
    bool m_bShown = false;
};
