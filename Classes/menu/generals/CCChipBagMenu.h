// The fragment bag, registered under "CHIP_BAG". Its screen is not built yet: an empty menu that shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"

class CCChipBagMenu : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "CHIP_BAG";
    static CCChipBagMenu* create(MenuManger* manager) { return CreateEmpty<CCChipBagMenu>(manager); }
    CCChipBagMenu() : CCEmptyMenu(kMenuId, EIdRule::kNever) {}
};
