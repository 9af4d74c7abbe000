// With its rate, extra soldier damage of value / 10000 for the listed classes (and heal balls, class 4).
#pragma once
#include "battle/player/BattleMainSkillTargetBufAtt.h"

class BattleMainSkillSoldierAtt : public BattleMainSkillTargetBufAtt {
public:
    BattleMainSkillSoldierAtt() : BattleMainSkillTargetBufAtt(kSoldierAtt) {}
};
