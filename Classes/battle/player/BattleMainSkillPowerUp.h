// After each matching swap, with its rate, every general's skill charge moves forward by the charge amount.
#pragma once
#include "battle/player/BattleMainSkillTargetBufAtt.h"

class BattleMainSkillPowerUp : public BattleMainSkillTargetBufAtt {
public:
    BattleMainSkillPowerUp() : BattleMainSkillTargetBufAtt(kPowerUp) {}
    void SetCD(float amount) { m_fCD = amount; }
    float GetCD() const { return m_fCD; }

private:
    float m_fCD = 0;  // charge amount
};
