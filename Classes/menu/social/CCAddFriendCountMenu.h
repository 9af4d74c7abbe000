// The friend limit, registered under "ADD_FRIEND_COUNT". Its screen is not built yet: an empty menu that shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"

class CCAddFriendCountMenu : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "ADD_FRIEND_COUNT";
    static CCAddFriendCountMenu* create(MenuManger* manager) { return CreateEmpty<CCAddFriendCountMenu>(manager); }
    CCAddFriendCountMenu() : CCEmptyMenu(kMenuId, EIdRule::kNever) {}
};
