// The revive query's shop button: to the real-money shop.
#pragma once
#include "battle/hud/frames/CCBattleFailedReliveOK.h"

class CCBattleFailedReliveQuery;
class CCBattleFailedFrame;

class CCBattleFailedShop : public CCBattleFailedReliveOK {
public:
    static CCBattleFailedShop* Create(const std::string& group, const std::string& name, CCGameLayer* layer,
                                      CCBattleFailedFrame* frame, CCBattleFailedReliveQuery* query);
    void DoTouched() override;
};
