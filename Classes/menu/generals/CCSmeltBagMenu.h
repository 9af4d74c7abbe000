// The smelt bag, registered under "GENERAL_SMELT_BAG". Its screen is not built yet: an empty menu that shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"

class CCSmeltBagMenu : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "GENERAL_SMELT_BAG";
    static CCSmeltBagMenu* create(MenuManger* manager) { return CreateEmpty<CCSmeltBagMenu>(manager); }
    CCSmeltBagMenu() : CCEmptyMenu(kMenuId, EIdRule::kNever) {}
};
