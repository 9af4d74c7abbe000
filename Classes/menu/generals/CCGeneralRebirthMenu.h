// The rebirth screen, registered under "GENERAL_REBIRTH". Its screen is not built yet: an empty menu that shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"

class CCGeneralRebirthMenu : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "GENERAL_REBIRTH";
    static CCGeneralRebirthMenu* create(MenuManger* manager) { return CreateEmpty<CCGeneralRebirthMenu>(manager); }
    CCGeneralRebirthMenu() : CCEmptyMenu(kMenuId, EIdRule::kOnCreate) {}
};
