// The duel rank menu, registered under "DUEL". Its screen is not built yet: an empty menu that shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"

class CCDuelMenu : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "DUEL";
    static CCDuelMenu* create(MenuManger* manager) { return CreateEmpty<CCDuelMenu>(manager); }
    CCDuelMenu() : CCEmptyMenu(kMenuId, EIdRule::kOnMoveIn) {}
};
