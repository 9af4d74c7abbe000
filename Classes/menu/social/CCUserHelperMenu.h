// The helper, registered under "HELPER". Its screen is not built yet: an empty menu that shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"

class CCUserHelperMenu : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "HELPER";
    static CCUserHelperMenu* create(MenuManger* manager) { return CreateEmpty<CCUserHelperMenu>(manager); }
    CCUserHelperMenu() : CCEmptyMenu(kMenuId, EIdRule::kNever) {}
};
