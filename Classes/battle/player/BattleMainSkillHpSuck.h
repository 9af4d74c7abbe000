// With its rate, the player heals value / 10000 of the soldier damage dealt.
#pragma once
#include "battle/player/BattleMainSkillTargetBufAtt.h"

class BattleMainSkillHpSuck : public BattleMainSkillTargetBufAtt {
public:
    BattleMainSkillHpSuck() : BattleMainSkillTargetBufAtt(kHpSuck) {}
};
