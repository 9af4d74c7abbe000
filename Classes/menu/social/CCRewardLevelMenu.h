// The level rewards, registered under "REWARD_LEVEL". Its screen is not built yet: an empty menu that shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"

class CCRewardLevelMenu : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "REWARD_LEVEL";
    static CCRewardLevelMenu* create(MenuManger* manager) { return CreateEmpty<CCRewardLevelMenu>(manager); }
    CCRewardLevelMenu() : CCEmptyMenu(kMenuId, EIdRule::kNever) {}
};
