// The base failure frame's revive button: sends the revive request.
#pragma once
#include "battle/hud/frames/CCBattleFailedCancel.h"

class CCBattleFailedFrame;

class CCBattleFailedOK : public CCBattleFailedCancel {
public:
    static CCBattleFailedOK* Create(const std::string& group, const std::string& name, CCGameLayer* layer,
                                    CCBattleFailedFrame* frame);
    void DoTouched() override;
};
