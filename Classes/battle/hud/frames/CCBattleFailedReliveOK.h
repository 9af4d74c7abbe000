// The revive query's OK button: the premium revive is requested.
#pragma once
#include "battle/hud/frames/CCBattleFailedCancel.h"

// Extends the cancel button with a pointer to the revive query it belongs to. The pointer stays
// null until the setter runs, and derived buttons reuse the setter in their own factories.
class CCBattleFailedReliveQuery;
class CCBattleFailedFrame;

class CCBattleFailedReliveOK : public CCBattleFailedCancel {
public:
    static CCBattleFailedReliveOK* Create(const std::string& group, const std::string& name,
                                          CCGameLayer* layer, CCBattleFailedFrame* frame,
                                          CCBattleFailedReliveQuery* query);
    void SetBattleFailedReliveQuery(CCBattleFailedReliveQuery* p) { m_pBattleFailedReliveQuery = p; }
    void DoTouched() override;

protected:
    CCBattleFailedReliveQuery* m_pBattleFailedReliveQuery = nullptr;
};
