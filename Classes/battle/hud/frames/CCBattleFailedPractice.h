// The failure frame's shortcut to practice.
#pragma once
#include "battle/hud/frames/CCBattleFailedCancel.h"

class CCBattleFailedFrame;

// Derives from the give-up button to reuse its frame pointer and LeaveTo; only the destination
// differs.
class CCBattleFailedPractice : public CCBattleFailedCancel {
public:
    static CCBattleFailedPractice* Create(const std::string& group, const std::string& name,
                                          CCGameLayer* layer, CCBattleFailedFrame* frame);
    void DoTouched() override;
};
