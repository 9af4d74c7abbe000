// The event rewards ("REWARD_EVENT"): the list is asked for on every entry (53), one card per event reward
// in the server's order, and the claim of a reward (33), whose answer opens the reward-got box.
#pragma once
#include <cstdint>
#include <string>

#include "menu/social/rewards/CCRewardListMenu.h"

class CCRewardEventMenu : public CCRewardListMenu {
public:
    static constexpr const char* kMenuId = "REWARD_EVENT";
    static constexpr uint16_t kCmdClaim = 33;
    static constexpr uint16_t kCmdList = 53;

    static CCRewardEventMenu* create(MenuManger* manager);

    void OnMoveIn() override;
    void OnSelect(void* sender) override;
    void OnRecvPacket(SocketPacket* packet) override;

    const std::string& GetSelectId() const { return m_strSelectId; }

protected:
    CCRewardEventMenu();
    void Create() override;
    void OnRewardGot() override;

private:
    void RecvList(SocketPacket* packet);
    void RecvClaim(SocketPacket* packet);

    std::string m_strSelectId;
};
