// The friend list, registered under "MY_FRIEND". Its screen is not built yet: an empty menu that shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"

class CCMyFriendMenu : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "MY_FRIEND";
    static CCMyFriendMenu* create(MenuManger* manager) { return CreateEmpty<CCMyFriendMenu>(manager); }
    CCMyFriendMenu() : CCEmptyMenu(kMenuId, EIdRule::kNever) {}
};
