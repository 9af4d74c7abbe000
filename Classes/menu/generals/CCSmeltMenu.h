// The smelt screen, registered under "GENERAL_SMELT". Its screen is not built yet: an empty menu that shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"

class CCSmeltMenu : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "GENERAL_SMELT";
    static CCSmeltMenu* create(MenuManger* manager) { return CreateEmpty<CCSmeltMenu>(manager); }
    CCSmeltMenu() : CCEmptyMenu(kMenuId, EIdRule::kNever) {}
};
