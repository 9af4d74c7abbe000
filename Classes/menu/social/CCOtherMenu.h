// The other menu (settings, help, name change, logout), registered under "OTHER". Its screen is not built yet: an empty menu that shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"

class CCOtherMenu : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "OTHER";
    static CCOtherMenu* create(MenuManger* manager) { return CreateEmpty<CCOtherMenu>(manager); }
    CCOtherMenu() : CCEmptyMenu(kMenuId, EIdRule::kOnMoveIn) {}
};
