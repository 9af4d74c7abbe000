// The base of the game-master command screens: two value boxes and a send button on a panel. A screen sends
// request 30 with its sub-command and the two texts; the server decides whether to carry the command out and
// answers with a result byte, which the screen shows in its result box.
#pragma once
#include <cstdint>
#include <string>

#include "menu/CCGameMenu.h"
#include "menu/boxes/CCMenuWarnings.h"

class CCInputEditBox;
class CCMenuAnime;
class CCMenuClickButton;
class CCMenuTopButton;

class CCGmBaseMenu : public CCGameMenu {
public:
    static constexpr uint16_t kCmdGm = 30;
    static constexpr uint8_t kFirstSubCommand = 1, kLastSubCommand = 7;
    static constexpr uint16_t kMaxValueBytes = 9;
    static constexpr const char* kResultTitle = "MainPanelTitleError";
    static constexpr const char* kListId = "GM_SYSTEM";

    CCGmBaseMenu();
    ~CCGmBaseMenu() override;

    // The panel and its parts; `menuId` keys the back button on the shared title panel.
    void Init(MenuManger* manager, const std::string& menuId);
    void FixedUpdate() override;
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnSelect(void*) override {}
    void OnDrawRect() override;
    void OnEnded(void* sender, std::string targetId) override;

    void OnShow();
    void OnHide();
    // The answer after its sub-command byte: the result byte, shown in the result box.
    virtual void RecvInfo(SocketPacket* packet);

    // Request 30 with the sub-command and the boxes' texts. Refused, with a log line and nothing sent, for
    // a sub-command outside 1 to 7 or a value longer than 9 bytes; true when the request left.
    bool SendGmCommand(uint8_t subCommand);
    // The screen's own send operation, run by the send button.
    void Send();

    CCInputEditBox* GetFirstInput() const { return m_pFirstInput; }
    CCInputEditBox* GetSecondInput() const { return m_pSecondInput; }
    CCMenuClickButton* GetSendButton() const { return m_pSendButton; }
    CCMenuWarnings& GetWarnings() { return m_warnings; }

protected:
    using SendFunc = void (CCGmBaseMenu::*)();
    // The answer text of a result: 1 the success text, anything else "异常".
    void ShowResult(uint8_t result, const char* successText);
    // The general screens' texts: 1 the success text, 2 "未找到玩家", 3 "未找到武将", anything else "异常".
    void ShowGeneralResult(uint8_t result, const char* successText);
    // The result byte; 0 (a failure) with a log line when the answer ends first.
    static uint8_t ReadResult(SocketPacket* packet);
    void ShowText(const std::string& text);

    SendFunc m_pSendFunc = nullptr;  // set by the concrete screen's Init

private:
    CCMenuWarnings m_warnings;                 // the result box
    CCMenuTopButton* m_pBackButton = nullptr;  // owned by the manager's title panel
    CCMenuAnime* m_pPanel = nullptr;           // owned
    CCInputEditBox* m_pFirstInput = nullptr;   // owned by the panel, as are the two below
    CCInputEditBox* m_pSecondInput = nullptr;
    CCMenuClickButton* m_pSendButton = nullptr;
};
