// The list of all generals, registered under "ALL_GENERALS". Its screen is not built yet: an empty menu that shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"

class CCAllGeneralsMenu : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "ALL_GENERALS";
    static CCAllGeneralsMenu* create(MenuManger* manager) { return CreateEmpty<CCAllGeneralsMenu>(manager); }
    CCAllGeneralsMenu() : CCEmptyMenu(kMenuId, EIdRule::kNever) {}
};
