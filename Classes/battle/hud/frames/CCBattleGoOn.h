// The pause frame's continue button: closes the frame and the battle goes on.
#pragma once
#include "battle/hud/CCBattlePause.h"

class CCBattlePauseFrame;

class CCBattleGoOn : public CCBattlePause {
public:
    static CCBattleGoOn* Create(const std::string& group, const std::string& name, CCGameLayer* layer,
                                CCBattlePauseFrame* pause);
    void DoTouched() override;
};
