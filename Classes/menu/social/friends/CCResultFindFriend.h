// The player a search found, registered under "RESULT_FIND_FRIEND": one player card with an add button
// (request 19). The recommendation screen sends its add requests through this screen too.
#pragma once
#include <string>

#include "menu/CCGameMenu.h"
#include "menu/boxes/CCMenuWarnings.h"

class CCGeneralCheckPopup;
class CCMenuTopButton;
class CCMenuTopTitle;
class CCPaperStageButton;

class CCResultFindFriend : public CCGameMenu {
public:
    static constexpr const char* kMenuId = "RESULT_FIND_FRIEND";
    static constexpr uint16_t kCmdAddFriend = 19;
    static constexpr const char* kAddFailedTitle = "MainPanelTitleFriendFailed";
    static CCResultFindFriend* create(MenuManger* manager);
    CCResultFindFriend();
    ~CCResultFindFriend() override;

    void Init(MenuManger* manager);
    void FixedUpdate() override;
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnSelect(void* sender) override;  // the head shows the general, the add button sends 19
    void OnDrawRect() override;
    void OnEnded(void* sender, std::string targetId) override;
    void OnRecvPacket(SocketPacket* packet) override;
    // The back button leads to the search screen, or to the hub where no search screen is registered.
    void OnClickButton(CCMenuClickButton* button, const std::string& targetId) override;

    // Sends 19 for the target; `returnToHub`: a success answer changes menu to "FRIEND". A lost answer
    // repeats the request with the flag off.
    void SendAddFriend(bool returnToHub);
    void SendAddFriend() { SendAddFriend(false); }
    void RecvAddFriend(SocketPacket* packet);
    // Takes the found record of the search screen: the card shows it, and it becomes the target.
    void GetRequestInfo();
    void OnShowPaper();
    void OnHidePaper();

    void SetTargetUserId(unsigned int id) {
        m_unTargetId = id;
        m_bHasTarget = true;
    }
    unsigned int GetTargetUserId() const { return m_unTargetId; }
    bool HasTarget() const { return m_bHasTarget; }
    bool GetReturnFlag() const { return m_bReturn; }
    CCPaperStageButton* GetCard() const { return m_pCard; }
    CCMenuWarnings& GetWarnings() { return m_warnings; }

private:
    CCMenuWarnings m_warnings;
    CCGeneralCheckPopup* m_pGeneralPopup = nullptr;  // owned
    CCMenuTopTitle* m_pTopTitle = nullptr;           // owned by the manager's title panel
    CCMenuTopButton* m_pBackButton = nullptr;        // owned by the manager's title panel
    CCPaperStageButton* m_pCard = nullptr;           // owned
    unsigned int m_unTargetId = 0;
    bool m_bHasTarget = false;
    bool m_bReturn = false;
    bool m_bFound = false;  // the card shows a found player
};
