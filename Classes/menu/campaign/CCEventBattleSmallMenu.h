// The stage list of an event, registered under "EVENT_BATTLE_SMALL". Its screen is not built yet: an empty menu that shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"

class CCEventBattleSmallMenu : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "EVENT_BATTLE_SMALL";
    static CCEventBattleSmallMenu* create(MenuManger* manager) { return CreateEmpty<CCEventBattleSmallMenu>(manager); }
    CCEventBattleSmallMenu() : CCEmptyMenu(kMenuId, EIdRule::kOnCreate) {}
};
