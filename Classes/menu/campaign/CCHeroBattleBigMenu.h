// The hero-stage map, registered under "BATTLE_HERO_BIG". Its screen is not built yet: an empty menu that shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"

class CCHeroBattleBigMenu : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "BATTLE_HERO_BIG";
    static CCHeroBattleBigMenu* create(MenuManger* manager) { return CreateEmpty<CCHeroBattleBigMenu>(manager); }
    CCHeroBattleBigMenu() : CCEmptyMenu(kMenuId, EIdRule::kOnCreate) {}
};
