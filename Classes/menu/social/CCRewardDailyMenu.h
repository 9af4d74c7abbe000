// The daily rewards, registered under "REWARD_DAILY". Its screen is not built yet: an empty menu that shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"

class CCRewardDailyMenu : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "REWARD_DAILY";
    static CCRewardDailyMenu* create(MenuManger* manager) { return CreateEmpty<CCRewardDailyMenu>(manager); }
    CCRewardDailyMenu() : CCEmptyMenu(kMenuId, EIdRule::kNever) {}
};
