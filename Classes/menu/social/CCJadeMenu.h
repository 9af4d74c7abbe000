// The item store, registered under "JADE". Its screen is not built yet: an empty menu that shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"

class CCJadeMenu : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "JADE";
    static CCJadeMenu* create(MenuManger* manager) { return CreateEmpty<CCJadeMenu>(manager); }
    CCJadeMenu() : CCEmptyMenu(kMenuId, EIdRule::kOnMoveIn) {}

    // Refreshes the store before it is shown; the empty menu has nothing to refresh.
    void ShowInfo() {}
};
