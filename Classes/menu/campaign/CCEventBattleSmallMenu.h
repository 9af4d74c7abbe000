// The stage list of an event chapter, registered under "EVENT_BATTLE_SMALL":
// every stage of the chapter, without locks, with its grade stars or a "new"
// mark. Selection, the stage info box, battle begin, the sweep and the attempt
// limits are the campaign stage list's.
#pragma once
#include "menu/campaign/CCBattleSmallMenu.h"

class CCEventBattleSmallMenu : public CCBattleSmallMenu {
public:
    static constexpr const char* kMenuId = "EVENT_BATTLE_SMALL";
    static constexpr const char* kEventTitleKey = "EventBattleSmall_Title";

    static CCEventBattleSmallMenu* create(MenuManger* manager);
    CCEventBattleSmallMenu();

    void InitMapPaperStage() override;
    void LoadMapLevel() override;
    void OnShow() override;
};
