// The choice of the general to practise, registered under "GENERAL_PRACTICE_BAG". Its screen is not built yet: an empty menu that shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"

class CCPracticeBagMenu : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "GENERAL_PRACTICE_BAG";
    static CCPracticeBagMenu* create(MenuManger* manager) { return CreateEmpty<CCPracticeBagMenu>(manager); }
    CCPracticeBagMenu() : CCEmptyMenu(kMenuId, EIdRule::kNever) {}
};
