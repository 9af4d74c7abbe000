// The VIP card, registered under "VIP_CARD". Its screen is not built yet: an empty menu that shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"

class CCBuyVipMenu : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "VIP_CARD";
    static CCBuyVipMenu* create(MenuManger* manager) { return CreateEmpty<CCBuyVipMenu>(manager); }
    CCBuyVipMenu() : CCEmptyMenu(kMenuId, EIdRule::kNever) {}
};
