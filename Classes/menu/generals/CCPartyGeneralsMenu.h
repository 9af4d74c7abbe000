// The team editing screen of the party, registered under "PARTY_GENERAL". Its screen is not built yet: an empty menu that shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"

class CCPartyGeneralsMenu : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "PARTY_GENERAL";
    static CCPartyGeneralsMenu* create(MenuManger* manager) { return CreateEmpty<CCPartyGeneralsMenu>(manager); }
    CCPartyGeneralsMenu() : CCEmptyMenu(kMenuId, EIdRule::kNever) {}
};
