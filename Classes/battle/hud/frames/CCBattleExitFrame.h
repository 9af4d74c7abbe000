// The frame that asks whether to leave the battle: cancel goes back to the pause frame, OK to the campaign
// map.
#pragma once
#include "battle/hud/frames/CCBattlePauseFrame.h"

class CCBattleExitFrame : public CCBattlePauseFrame {
public:
    void Init(CCGameLayer* layer, CCBattlePauseFrame* pauseFrame);
};
