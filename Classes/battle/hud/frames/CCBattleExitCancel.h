// The exit frame's cancel button: back to the pause frame.
#pragma once
#include "battle/hud/frames/CCBattleExit.h"

class CCBattlePauseFrame;

class CCBattleExitCancel : public CCBattleExit {
public:
    static CCBattleExitCancel* Create(const std::string& group, const std::string& name, CCGameLayer* layer,
                                      CCBattlePauseFrame* pause, CCBattlePauseFrame* exit);
    void DoTouched() override;
};
