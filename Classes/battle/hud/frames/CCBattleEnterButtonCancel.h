// The Cancel button of the battle-enter query: hides it and records Cancel, unless an answer was recorded
// already.
#pragma once
#include "battle/hud/boxes/CCConnectQueryButton.h"

class CCBattleEnterButtonCancel : public CCConnectQueryButton {
public:
    static CCBattleEnterButtonCancel* create(const std::string& atlas, const std::string& frame,
                                             CCGameLayer* layer);
    void OnRelease() override;
};
