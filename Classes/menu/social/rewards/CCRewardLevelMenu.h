// The level rewards ("REWARD_LEVEL"): one card per level reward record, claimable ones first, and the claim
// of a reward (36).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "menu/social/rewards/CCRewardListMenu.h"
#include "model/RewardRecords.h"

class CCRewardLevelMenu : public CCRewardListMenu {
public:
    static constexpr const char* kMenuId = "REWARD_LEVEL";
    static constexpr uint16_t kCmdClaim = 36;

    static CCRewardLevelMenu* create(MenuManger* manager);

    void OnMoveIn() override;
    void OnSelect(void* sender) override;
    void OnRecvPacket(SocketPacket* packet) override;

    // By level, then (keeping that order) claimable, not yet claimable, claimed.
    static void Sort(std::vector<SLevelRewardInfo>& levels);
    const std::string& GetSelectId() const { return m_strSelectId; }

protected:
    CCRewardLevelMenu();
    void Create() override;

private:
    std::string m_strSelectId;
};
