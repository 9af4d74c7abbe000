// The secret shop, registered under "SECRET_SHOP". Its screen is not built yet: an empty menu that shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"

class CCSecretShopMenu : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "SECRET_SHOP";
    static CCSecretShopMenu* create(MenuManger* manager) { return CreateEmpty<CCSecretShopMenu>(manager); }
    CCSecretShopMenu() : CCEmptyMenu(kMenuId, EIdRule::kNever) {}
};
