// The party hub, the first menu of the main-menu scene, registered under "PARTY". Its screen is not built yet: an empty menu that shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"

class CCPartyMenu : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "PARTY";
    static CCPartyMenu* create(MenuManger* manager) { return CreateEmpty<CCPartyMenu>(manager); }
    CCPartyMenu() : CCEmptyMenu(kMenuId, EIdRule::kOnMoveIn) {}
};
