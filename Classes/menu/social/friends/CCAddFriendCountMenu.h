// The friend-limit purchase, registered under "ADD_FRIEND_COUNT": a capacity box with the friend count and
// limit whose OK buys a larger limit for premium currency (request 26).
#pragma once
#include <string>

#include "menu/CCGameMenu.h"
#include "menu/boxes/CCMenuWarnings.h"

class CCWarnBagFullPopup;

class CCAddFriendCountMenu : public CCGameMenu {
public:
    static constexpr const char* kMenuId = "ADD_FRIEND_COUNT";
    static constexpr uint16_t kCmdAddFriendCount = 26;
    static constexpr int kPrice = 50;  // premium currency the client asks for before it sends
    static constexpr SStatusWarning kNoPremium = {3, "MainPanelTitleRMB", "SpecializationWarning_0007"};
    static constexpr SStatusWarning kAtMax = {2, "MainPanelTitleFriendMax", "SpecializationWarning_0030"};
    static CCAddFriendCountMenu* create(MenuManger* manager);
    CCAddFriendCountMenu();
    ~CCAddFriendCountMenu() override;

    void Init(MenuManger* manager);
    void FixedUpdate() override;
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnSelect(void*) override {}
    void OnDrawRect() override {}
    void OnEnded(void* sender, std::string targetId) override;
    void OnRecvPacket(SocketPacket* packet) override;

    void SendAddFriendCount();
    void RecvAddFriendCount(SocketPacket* packet);

    CCWarnBagFullPopup* GetPopup() const { return m_pPopup; }
    CCMenuWarnings& GetWarnings() { return m_warnings; }

private:
    CCMenuWarnings m_warnings;
    CCWarnBagFullPopup* m_pPopup = nullptr;  // owned
    std::string m_strReturn = "JADE";        // where Cancel leads
};
