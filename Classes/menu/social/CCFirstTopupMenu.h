// The first top-up offer, registered under "FIRST_TOPUP". Its screen is not built yet: an empty menu that shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"

class CCFirstTopupMenu : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "FIRST_TOPUP";
    static CCFirstTopupMenu* create(MenuManger* manager) { return CreateEmpty<CCFirstTopupMenu>(manager); }
    CCFirstTopupMenu() : CCEmptyMenu(kMenuId, EIdRule::kNever) {}
};
