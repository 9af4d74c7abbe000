// The real-money shop, registered under "RMB_SHOP". Its screen is not built yet: an empty menu that shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"

class CCRmbShopMenu : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "RMB_SHOP";
    static CCRmbShopMenu* create(MenuManger* manager) { return CreateEmpty<CCRmbShopMenu>(manager); }
    CCRmbShopMenu() : CCEmptyMenu(kMenuId, EIdRule::kNever) {}
};
