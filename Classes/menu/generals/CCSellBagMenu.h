// The sell bag, registered under "GENERAL_SELL_BAG". Its screen is not built yet: an empty menu that shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"

class CCSellBagMenu : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "GENERAL_SELL_BAG";
    static CCSellBagMenu* create(MenuManger* manager) { return CreateEmpty<CCSellBagMenu>(manager); }
    CCSellBagMenu() : CCEmptyMenu(kMenuId, EIdRule::kOnMoveIn) {}
};
