// The timed auto-play (skill type 42): the board swaps by itself every step for the skill's duration.
#pragma once
#include "battle/skill/BattleSkillType.h"

class BattleUIManager;

class BattleSkillManagerType42 : public BattleSkillType {
public:
    void Init(BattleUIManager* hud);
    bool Run() override;

    float GetTimeLeft() const { return m_fTimeLeft; }
    float GetStep() const { return m_fStep; }

private:
    float m_fTimeLeft = 0;
    float m_fElapsed = 0;
    float m_fStep = 0;
};
