// The tutorial battle's skip button: the battle counts as won and is left.
#pragma once
#include "battle/hud/frames/CCBattleButton.h"

class CCBattleJumpGuide : public CCBattleButton {
public:
    static CCBattleJumpGuide* Create(const std::string& group, const std::string& name, CCGameLayer* layer);
    void DoTouched() override;
};
