// The event-stage map, registered under "EVENT_BATTLE_BIG": the chapter map's kind for the time-limited
// events. Its screen comes with the event stages: an empty menu that shows its id.
#pragma once
#include "menu/CCEmptyMenu.h"

class CCEventBattleBigMenu : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "EVENT_BATTLE_BIG";
    static CCEventBattleBigMenu* create(MenuManger* manager) {
        return CreateEmpty<CCEventBattleBigMenu>(manager);
    }
    CCEventBattleBigMenu() : CCEmptyMenu(kMenuId, EIdRule::kOnCreate) {}
};
