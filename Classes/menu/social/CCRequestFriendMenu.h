// The friend requests, registered under "REQUEST_FRIEND". Its screen is not built yet: an empty menu that shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"

class CCRequestFriendMenu : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "REQUEST_FRIEND";
    static CCRequestFriendMenu* create(MenuManger* manager) { return CreateEmpty<CCRequestFriendMenu>(manager); }
    CCRequestFriendMenu() : CCEmptyMenu(kMenuId, EIdRule::kNever) {}
};
