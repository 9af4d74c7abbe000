// The name change, registered under "PLAYERNAME": a new name typed into the box is checked on the device
// (at least 6 bytes, no banned word, 300 premium currency at hand) and sent (request 49).
#pragma once
#include <string>

#include "menu/CCGameMenu.h"
#include "menu/CCMenuWarnings.h"

class CCInputEditBox;
class CCMenuAnime;
class CCMenuClickButton;
class CCMenuTopButton;
class CCMenuTopTitle;

class CCChangeNameMenu : public CCGameMenu {
public:
    static constexpr const char* kMenuId = "PLAYERNAME";
    static constexpr uint16_t kCmdChangeName = 49;
    static constexpr size_t kMinNameBytes = 6;
    static constexpr uint16_t kMaxNameBytes = 15;
    static constexpr int kRenamePremium = 300;
    static constexpr SStatusWarning kInvalidName = {3, "MainPanelTitleNameLong",
                                                    "SpecializationWarning_0016"};
    static constexpr SStatusWarning kNoPremium = {2, "MainPanelTitleRMB", "SpecializationWarning_0007"};
    static constexpr SStatusWarning kNetwork = {0, "MainPanelTitleNetworkWeak", "SpecializationWarning_0017"};
    static constexpr SStatusWarning kSuccess = {1, "MainPanelTitleChangeNameSuccess",
                                                "SpecializationWarning_0063"};
    static CCChangeNameMenu* create(MenuManger* manager);
    CCChangeNameMenu();
    ~CCChangeNameMenu() override;

    void Init(MenuManger* manager);
    void FixedUpdate() override;
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnSelect(void*) override {}
    void OnDrawRect() override {}
    void OnEnded(void* sender, std::string targetId) override;
    void OnRecvPacket(SocketPacket* packet) override;

    void SendChangeName();
    void RecvChangeName(SocketPacket* packet);
    void OnShow();
    void OnHide();

    CCInputEditBox* GetInput() const { return m_pInput; }
    CCMenuClickButton* GetOkButton() const { return m_pOkButton; }
    CCMenuWarnings& GetWarnings() { return m_warnings; }

private:
    void Refuse(const SStatusWarning& warning);  // the input box hides behind the warning

    CCMenuWarnings m_warnings;
    CCMenuTopTitle* m_pTopTitle = nullptr;     // owned by the manager's title panel
    CCMenuTopButton* m_pBackButton = nullptr;  // owned by the manager's title panel
    CCMenuAnime* m_pPanel = nullptr;           // owned by the manager's menu back
    CCInputEditBox* m_pInput = nullptr;        // owned by the panel, as is the OK button
    CCMenuClickButton* m_pOkButton = nullptr;
};
