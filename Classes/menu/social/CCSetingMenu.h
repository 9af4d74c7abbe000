// The settings, registered under "SETING". Its screen is not built yet: an empty menu that shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"

class CCSetingMenu : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "SETING";
    static CCSetingMenu* create(MenuManger* manager) { return CreateEmpty<CCSetingMenu>(manager); }
    CCSetingMenu() : CCEmptyMenu(kMenuId, EIdRule::kOnMoveIn) {}
};
