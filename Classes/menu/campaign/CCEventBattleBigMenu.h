// The event-stage map, registered under "EVENT_BATTLE_BIG": the chapter map's kind for the time-limited
// events. Its screen is not built yet: an empty menu that shows its id.
#pragma once
#include "menu/campaign/CCBattleBigMenu.h"

class CCEventBattleBigMenu : public CCBattleBigMenu {
public:
    static constexpr const char* kMenuId = "EVENT_BATTLE_BIG";
    static CCEventBattleBigMenu* create(MenuManger* manager) {
        return CreateEmpty<CCEventBattleBigMenu>(manager);
    }
    CCEventBattleBigMenu() : CCBattleBigMenu(kMenuId) {}
};
