// The duel opponent search, registered under "DUEL_RIVAL". Its screen is not built yet: an empty menu that shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"

class DuelSnatchMode : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "DUEL_RIVAL";
    static DuelSnatchMode* create(MenuManger* manager) { return CreateEmpty<DuelSnatchMode>(manager); }
    DuelSnatchMode() : CCEmptyMenu(kMenuId, EIdRule::kNever) {}
};
