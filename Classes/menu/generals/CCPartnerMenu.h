// The partners, registered under "MENU_PARTNER". Its screen is not built yet: an empty menu that shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"

class CCPartnerMenu : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "MENU_PARTNER";
    static CCPartnerMenu* create(MenuManger* manager) { return CreateEmpty<CCPartnerMenu>(manager); }
    CCPartnerMenu() : CCEmptyMenu(kMenuId, EIdRule::kNever) {}
};
