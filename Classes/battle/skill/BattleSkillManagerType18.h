// Revive (status type 18): the value in the revive-value list and the chance, as a number, in the
// revive-chance list, for the duration; the display revives a dead player with the largest of each.
#pragma once
#include "battle/skill/BattleSkillManagerType16.h"

class BattleSkillManagerType18 : public BattleSkillManagerType16 {
public:
    ~BattleSkillManagerType18() override;  // the second entry leaves its list too
    void InitRate(PlayerStateInfo::List2* list);
    const PlayerSkillState2* GetRateState() const { return m_pRateState; }

private:
    PlayerStateInfo::List2* m_pRateList = nullptr;
    PlayerSkillState2* m_pRateState = nullptr;
};
