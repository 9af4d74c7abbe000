// The failure frame's revive button: without revives left it asks first (premium currency or shop).
#pragma once
#include "battle/hud/frames/CCBattleFailedOK.h"

class CCBattleFailedFrame;

class CCBattleFailedOKEx : public CCBattleFailedOK {
public:
    static CCBattleFailedOKEx* Create(const std::string& group, const std::string& name, CCGameLayer* layer,
                                      CCBattleFailedFrame* frame);
    void DoTouched() override;
};
