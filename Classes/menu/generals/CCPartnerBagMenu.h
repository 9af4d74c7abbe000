// The choice of a partner, registered under "MENU_PARTNER_BAG". Its screen is not built yet: an empty menu that shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"

class CCPartnerBagMenu : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "MENU_PARTNER_BAG";
    static CCPartnerBagMenu* create(MenuManger* manager) { return CreateEmpty<CCPartnerBagMenu>(manager); }
    CCPartnerBagMenu() : CCEmptyMenu(kMenuId, EIdRule::kNever) {}
};
