// The duel-point lottery, registered under "LOTTERY_PVP". Its screen is not built yet: an empty menu that shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"

class CCLotteryPvpMenu : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "LOTTERY_PVP";
    static CCLotteryPvpMenu* create(MenuManger* manager) { return CreateEmpty<CCLotteryPvpMenu>(manager); }
    CCLotteryPvpMenu() : CCEmptyMenu(kMenuId, EIdRule::kNever) {}
};
