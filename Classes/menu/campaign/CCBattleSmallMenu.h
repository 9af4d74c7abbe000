// The stage list of a chapter, registered under "BATTLE_SMALL". Its screen is not built yet: an empty menu that shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"

class CCBattleSmallMenu : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "BATTLE_SMALL";
    static CCBattleSmallMenu* create(MenuManger* manager) { return CreateEmpty<CCBattleSmallMenu>(manager); }
    CCBattleSmallMenu() : CCEmptyMenu(kMenuId, EIdRule::kOnCreate) {}
};
