// The choice of the general to strengthen, registered under "GENERAL_STRENGTHEN". Its screen is not built yet: an empty menu that shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"

class CCGeneralStrengthenMenu : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "GENERAL_STRENGTHEN";
    static CCGeneralStrengthenMenu* create(MenuManger* manager) { return CreateEmpty<CCGeneralStrengthenMenu>(manager); }
    CCGeneralStrengthenMenu() : CCEmptyMenu(kMenuId, EIdRule::kNever) {}
};
