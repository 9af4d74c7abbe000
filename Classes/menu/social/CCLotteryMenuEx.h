// The lottery hub, registered under "LOTTERY". Its screen is not built yet: an empty menu that shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"

class CCLotteryMenuEx : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "LOTTERY";
    static CCLotteryMenuEx* create(MenuManger* manager) { return CreateEmpty<CCLotteryMenuEx>(manager); }
    CCLotteryMenuEx() : CCEmptyMenu(kMenuId, EIdRule::kNever) {}
};
