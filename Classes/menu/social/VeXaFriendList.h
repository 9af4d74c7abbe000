// The social-platform friend list, registered under "FRIEND_VEXA". Its screen is not built yet: an empty menu that shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"

class VeXaFriendList : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "FRIEND_VEXA";
    static VeXaFriendList* create(MenuManger* manager) { return CreateEmpty<VeXaFriendList>(manager); }
    VeXaFriendList() : CCEmptyMenu(kMenuId, EIdRule::kNever) {}
};
