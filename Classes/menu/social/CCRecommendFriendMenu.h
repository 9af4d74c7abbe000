// The recommended players, registered under "RECOMMEND_FRIEND". Its screen is not built yet: an empty menu that shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"

class CCRecommendFriendMenu : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "RECOMMEND_FRIEND";
    static CCRecommendFriendMenu* create(MenuManger* manager) { return CreateEmpty<CCRecommendFriendMenu>(manager); }
    CCRecommendFriendMenu() : CCEmptyMenu(kMenuId, EIdRule::kNever) {}
};
