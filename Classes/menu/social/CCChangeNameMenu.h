// The name change, registered under "PLAYERNAME". Its screen is not built yet: an empty menu that shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"

class CCChangeNameMenu : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "PLAYERNAME";
    static CCChangeNameMenu* create(MenuManger* manager) { return CreateEmpty<CCChangeNameMenu>(manager); }
    CCChangeNameMenu() : CCEmptyMenu(kMenuId, EIdRule::kNever) {}
};
