// The player search: a number typed into the box is sent (request 17) and the player found is shown by
// the result screen. No screen of the menu manager opens it.
#pragma once
#include <string>

#include "menu/CCGameMenu.h"
#include "menu/boxes/CCMenuWarnings.h"

class CCInputEditBox;
class CCLabelAtlasNumber;
class CCMenuAnime;
class CCMenuClickButton;
class CCMenuTopButton;
class CCMenuTopTitle;
struct SOtherUserInfo;

class CCFindFriendMenu : public CCGameMenu {
public:
    static constexpr const char* kMenuId = "FIND_FRIEND";
    static constexpr uint16_t kCmdFindUser = 17;
    static constexpr uint16_t kMaxInputBytes = 9;
    static constexpr SStatusWarning kNotFound = {0, "MainPanelTitleFriendSearch",
                                                 "SpecializationWarning_0012"};
    static CCFindFriendMenu* create(MenuManger* manager);
    CCFindFriendMenu();
    ~CCFindFriendMenu() override;

    void Init(MenuManger* manager);
    void FixedUpdate() override;
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnSelect(void*) override {}
    void OnDrawRect() override {}
    void OnEnded(void* sender, std::string targetId) override;
    void OnRecvPacket(SocketPacket* packet) override;

    void SendFindUser();
    void RecvFindUser(SocketPacket* packet);
    void DelRequest();  // deletes the found record

    const SOtherUserInfo* GetFoundUser() const { return m_pFound; }
    CCInputEditBox* GetInput() const { return m_pInput; }
    CCMenuClickButton* GetFindButton() const { return m_pFindButton; }
    CCMenuWarnings& GetWarnings() { return m_warnings; }

private:
    void ShowParts(bool show);

    CCMenuWarnings m_warnings;
    CCMenuTopTitle* m_pTopTitle = nullptr;     // owned by the manager's title panel
    CCMenuTopButton* m_pBackButton = nullptr;  // owned by the manager's title panel
    CCMenuAnime* m_pPanel = nullptr;           // owned by the manager's menu back
    CCInputEditBox* m_pInput = nullptr;        // owned by the panel, as are the two below
    CCLabelAtlasNumber* m_pSelfNumber = nullptr;
    CCMenuClickButton* m_pFindButton = nullptr;
    SOtherUserInfo* m_pFound = nullptr;  // owned
};
