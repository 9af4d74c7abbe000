// The failure frame's shortcut to rebirth.
#pragma once
#include "battle/hud/frames/CCBattleFailedCancel.h"

class CCBattleFailedFrame;

// Shares the give-up button's frame pointer and leaving steps, and changes only the scene entry.
class CCBattleFailedRebirth : public CCBattleFailedCancel {
public:
    static CCBattleFailedRebirth* Create(const std::string& group, const std::string& name,
                                         CCGameLayer* layer, CCBattleFailedFrame* frame);
    void DoTouched() override;
};
