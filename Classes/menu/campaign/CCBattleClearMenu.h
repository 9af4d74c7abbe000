// The battle result, registered under "BATTLE_CLEAR". Its screen is not built yet: an empty menu that shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"

class CCBattleClearMenu : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "BATTLE_CLEAR";
    static CCBattleClearMenu* create(MenuManger* manager) { return CreateEmpty<CCBattleClearMenu>(manager); }
    CCBattleClearMenu() : CCEmptyMenu(kMenuId, EIdRule::kNever) {}
};
