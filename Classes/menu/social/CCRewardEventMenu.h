// The event rewards, registered under "REWARD_EVENT". Its screen is not built yet: an empty menu that shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"

class CCRewardEventMenu : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "REWARD_EVENT";
    static CCRewardEventMenu* create(MenuManger* manager) { return CreateEmpty<CCRewardEventMenu>(manager); }
    CCRewardEventMenu() : CCEmptyMenu(kMenuId, EIdRule::kNever) {}
};
