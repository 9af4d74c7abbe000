// The duel declaration editor: the player types the words other duellists see and sends them (request 50).
// A text the banned-word filter rejects never leaves. No screen of this build creates the editor.
#pragma once
#include <cstdint>
#include <string>

#include "menu/CCGameMenu.h"
#include "menu/CCMenuWarnings.h"

class CCInputEditBox;
class CCMenuAnime;
class CCMenuClickButton;
class CCMenuTopButton;
class CCMenuTopTitle;

class PlayerSignature : public CCGameMenu {
public:
    static constexpr uint16_t kCmdSignature = 50;
    static constexpr const char* kBackTarget = "DUEL";
    static constexpr SStatusWarning kRefused = {2, "MainPanelLongDeclaration", "SpecializationWarning_0062"};
    static constexpr SStatusWarning kNetwork = {0, "MainPanelTitleNetworkWeak", "SpecializationWarning_0017"};
    static constexpr SStatusWarning kSuccess = {1, "MainPanelTitleChangeNameSuccess",
                                                "SpecializationWarning_0063"};

    static PlayerSignature* create(MenuManger* manager);
    PlayerSignature();
    ~PlayerSignature() override;

    void Init(MenuManger* manager);
    void FixedUpdate() override;
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnSelect(void*) override {}
    void OnDrawRect() override {}
    void OnEnded(void* sender, std::string targetId) override;
    void OnRecvPacket(SocketPacket* packet) override;  // command 50 only

    // Request 50 with the box's text; a lost answer refreshes the base values and shows "PARTY".
    void SendSignature();
    void RecvSignature(SocketPacket* packet);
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
