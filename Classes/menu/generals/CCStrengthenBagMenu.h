// The material bag of the strengthen screen, registered under "GENERAL_STRENGTHEN_BAG". Its screen is not built yet: an empty menu that shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"

class CCStrengthenBagMenu : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "GENERAL_STRENGTHEN_BAG";
    static CCStrengthenBagMenu* create(MenuManger* manager) { return CreateEmpty<CCStrengthenBagMenu>(manager); }
    CCStrengthenBagMenu() : CCEmptyMenu(kMenuId, EIdRule::kNever) {}
};
