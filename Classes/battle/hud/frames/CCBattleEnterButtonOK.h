// The OK button of the battle-enter query: hides it and records OK, unless an answer was recorded already.
#pragma once
#include "battle/hud/boxes/CCConnectQueryButton.h"

class CCBattleEnterButtonOK : public CCConnectQueryButton {
public:
    static CCBattleEnterButtonOK* create(const std::string& atlas, const std::string& frame,
                                         CCGameLayer* layer);
    void OnRelease() override;
};
