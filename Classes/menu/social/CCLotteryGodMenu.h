// The premium lottery, registered under "LOTTERY_GOD". Its screen is not built yet: an empty menu that shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"

class CCLotteryGodMenu : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "LOTTERY_GOD";
    static CCLotteryGodMenu* create(MenuManger* manager) { return CreateEmpty<CCLotteryGodMenu>(manager); }
    CCLotteryGodMenu() : CCEmptyMenu(kMenuId, EIdRule::kNever) {}
};
