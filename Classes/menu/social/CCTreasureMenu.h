// The treasure box, registered under "TREASURE_BOS". Its screen is not built yet: an empty menu that shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"

class CCTreasureMenu : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "TREASURE_BOS";
    static CCTreasureMenu* create(MenuManger* manager) { return CreateEmpty<CCTreasureMenu>(manager); }
    CCTreasureMenu() : CCEmptyMenu(kMenuId, EIdRule::kNever) {}
};
