// With the value as chance per 10000, a hit is reflected to a random enemy and blocked.
#pragma once
#include "battle/player/BattleMainSkillInfo.h"

class BattleMainSkillRateReflect : public BattleMainSkillInfo {
public:
    BattleMainSkillRateReflect() : BattleMainSkillInfo(kRateReflect) {}
};
