// On death, with the revive chance, the player side revives with value / 10000 of its maximum HP.
#pragma once
#include "battle/player/BattleMainSkillInfo.h"

class BattleMainSkillRelive : public BattleMainSkillInfo {
public:
    BattleMainSkillRelive() : BattleMainSkillInfo(kRelive) {}
    void SetReliveRate(int32_t rate) { m_nReliveRate = rate; }
    int32_t GetReliveRate() const { return m_nReliveRate; }

private:
    int32_t m_nReliveRate = 0;  // per 10000
};
