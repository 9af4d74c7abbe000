// The friend search result, registered under "RESULT_FIND_FRIEND". Its screen is not built yet: an empty menu that shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"

class CCResultFindFriend : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "RESULT_FIND_FRIEND";
    static CCResultFindFriend* create(MenuManger* manager) { return CreateEmpty<CCResultFindFriend>(manager); }
    CCResultFindFriend() : CCEmptyMenu(kMenuId, EIdRule::kNever) {}
};
