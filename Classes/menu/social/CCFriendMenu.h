// The friends hub, registered under "FRIEND". Its screen is not built yet: an empty menu that shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"

class CCFriendMenu : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "FRIEND";
    static CCFriendMenu* create(MenuManger* manager) { return CreateEmpty<CCFriendMenu>(manager); }
    CCFriendMenu() : CCEmptyMenu(kMenuId, EIdRule::kOnMoveIn) {}
};
