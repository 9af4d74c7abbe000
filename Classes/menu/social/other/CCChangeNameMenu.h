// The name change, registered under "PLAYERNAME": a new name typed into the box is checked on the device
// (at least 6 bytes, no banned word, 300 premium currency at hand) and sent (request 49).
#pragma once
#include <string>

#include "menu/social/CCTextEntryMenu.h"

class CCChangeNameMenu : public CCTextEntryMenu {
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
    void OnEnded(void* sender, std::string targetId) override;
    void OnRecvPacket(SocketPacket* packet) override;

    void SendChangeName();
    void RecvChangeName(SocketPacket* packet);
};
