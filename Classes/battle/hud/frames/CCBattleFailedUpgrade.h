// The failure frame's shortcut to strengthening.
#pragma once
#include "battle/hud/frames/CCBattleFailedCancel.h"

// Declares a cancel-type button whose factory also takes the failure frame and whose touch handler
// leaves to its own entry.
class CCBattleFailedFrame;

class CCBattleFailedUpgrade : public CCBattleFailedCancel {
public:
    static CCBattleFailedUpgrade* Create(const std::string& group, const std::string& name,
                                         CCGameLayer* layer, CCBattleFailedFrame* frame);
    void DoTouched() override;
};
