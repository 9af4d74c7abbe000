// The general team list, registered under "GENERAL_TEAM". Its screen is not built yet: an empty menu that shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"

class CCGeneralTeamMenu : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "GENERAL_TEAM";
    static CCGeneralTeamMenu* create(MenuManger* manager) { return CreateEmpty<CCGeneralTeamMenu>(manager); }
    CCGeneralTeamMenu() : CCEmptyMenu(kMenuId, EIdRule::kNever) {}
};
