// The meal rewards, registered under "REWARD_CHICKEN". Its screen is not built yet: an empty menu that shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"

class CCChickenMenu : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "REWARD_CHICKEN";
    static CCChickenMenu* create(MenuManger* manager) { return CreateEmpty<CCChickenMenu>(manager); }
    CCChickenMenu() : CCEmptyMenu(kMenuId, EIdRule::kNever) {}
};
