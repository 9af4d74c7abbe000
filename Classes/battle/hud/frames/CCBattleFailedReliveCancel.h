// The revive query's cancel button: the query closes, the failure frame stays.
#pragma once
#include "battle/hud/frames/CCBattleFailedReliveOK.h"

class CCBattleFailedReliveQuery;
class CCBattleFailedFrame;

class CCBattleFailedReliveCancel : public CCBattleFailedReliveOK {
public:
    static CCBattleFailedReliveCancel* Create(const std::string& group, const std::string& name,
                                              CCGameLayer* layer, CCBattleFailedFrame* frame,
                                              CCBattleFailedReliveQuery* query);
    void DoTouched() override;
};
