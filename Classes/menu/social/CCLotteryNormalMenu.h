// The normal lottery, registered under "LOTTERY_NORMAL". Its screen is not built yet: an empty menu that shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"

class CCLotteryNormalMenu : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "LOTTERY_NORMAL";
    static CCLotteryNormalMenu* create(MenuManger* manager) { return CreateEmpty<CCLotteryNormalMenu>(manager); }
    CCLotteryNormalMenu() : CCEmptyMenu(kMenuId, EIdRule::kNever) {}
};
