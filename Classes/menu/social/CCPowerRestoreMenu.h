// The power purchase, registered under "POWER_RESTORE". Its screen is not built yet: an empty menu that shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"

class CCPowerRestoreMenu : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "POWER_RESTORE";
    static CCPowerRestoreMenu* create(MenuManger* manager) { return CreateEmpty<CCPowerRestoreMenu>(manager); }
    CCPowerRestoreMenu() : CCEmptyMenu(kMenuId, EIdRule::kOnMoveIn) {}
};
