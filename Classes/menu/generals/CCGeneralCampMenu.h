// The general camp, registered under "GENERAL_CAMP". Its screen is not built yet: an empty menu that shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"

class CCGeneralCampMenu : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "GENERAL_CAMP";
    static CCGeneralCampMenu* create(MenuManger* manager) { return CreateEmpty<CCGeneralCampMenu>(manager); }
    CCGeneralCampMenu() : CCEmptyMenu(kMenuId, EIdRule::kNever) {}
};
