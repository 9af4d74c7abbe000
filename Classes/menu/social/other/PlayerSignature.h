// The duel declaration editor: the player types the words other duellists see and sends them (request 50).
// A text the banned-word filter rejects never leaves. No screen of this build creates the editor.
#pragma once
#include <cstdint>
#include <string>

#include "menu/social/CCTextEntryMenu.h"

class PlayerSignature : public CCTextEntryMenu {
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
    void OnEnded(void* sender, std::string targetId) override;
    void OnRecvPacket(SocketPacket* packet) override;  // command 50 only

    // Request 50 with the box's text; a lost answer refreshes the base values and shows "PARTY".
    void SendSignature();
    void RecvSignature(SocketPacket* packet);
};
