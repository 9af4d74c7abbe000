// The frame of a lost battle without revive: its one button returns to the campaign map.
#pragma once
#include "battle/hud/frames/CCBattlePauseFrame.h"

class CCBattleFailedNoReliveFrame : public CCBattlePauseFrame {
public:
    void Init(CCGameLayer* layer);
};
