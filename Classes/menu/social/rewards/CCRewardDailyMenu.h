// The monthly sign-in rewards ("REWARD_DAILY"): one card per day of the month reward records, claimable
// days first, and the claim of a day (35).
#pragma once
#include <cstdint>
#include <vector>

#include "menu/social/rewards/CCRewardListMenu.h"
#include "model/RewardRecords.h"

class CCRewardDailyMenu : public CCRewardListMenu {
public:
    static constexpr const char* kMenuId = "REWARD_DAILY";
    static constexpr uint16_t kCmdClaim = 35;

    static CCRewardDailyMenu* create(MenuManger* manager);

    void OnMoveIn() override;
    void OnSelect(void* sender) override;
    void OnRecvPacket(SocketPacket* packet) override;

    // By day, then (keeping that order) claimable, not yet claimable, claimed.
    static void Sort(std::vector<SMonthRewardInfo>& days);
    uint8_t GetSelectDay() const { return m_bySelectDay; }

protected:
    CCRewardDailyMenu();
    void Create() override;

private:
    uint8_t m_bySelectDay = 0;
};
