// The mail, registered under "REWARD_EMAIL". Its screen is not built yet: an empty menu that shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"

class CCMailMenu : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "REWARD_EMAIL";
    static CCMailMenu* create(MenuManger* manager) { return CreateEmpty<CCMailMenu>(manager); }
    CCMailMenu() : CCEmptyMenu(kMenuId, EIdRule::kNever) {}
};
