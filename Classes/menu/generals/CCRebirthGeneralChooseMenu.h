// The choice of the general to rebirth, registered under "REBIRTH_GENERAL_CHOOSE". Its screen is not built yet: an empty menu that shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"

class CCRebirthGeneralChooseMenu : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "REBIRTH_GENERAL_CHOOSE";
    static CCRebirthGeneralChooseMenu* create(MenuManger* manager) { return CreateEmpty<CCRebirthGeneralChooseMenu>(manager); }
    CCRebirthGeneralChooseMenu() : CCEmptyMenu(kMenuId, EIdRule::kNever) {}
};
