// The currency exchange, registered under "JADE_TO_MONEY". Its screen is not built yet: an empty menu that shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"

class CCJadeToMoneyMenu : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "JADE_TO_MONEY";
    static CCJadeToMoneyMenu* create(MenuManger* manager) { return CreateEmpty<CCJadeToMoneyMenu>(manager); }
    CCJadeToMoneyMenu() : CCEmptyMenu(kMenuId, EIdRule::kNever) {}
};
