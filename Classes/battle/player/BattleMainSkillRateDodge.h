// With the value as chance per 10000, a hit is dodged.
#pragma once
#include "battle/player/BattleMainSkillInfo.h"

class BattleMainSkillRateDodge : public BattleMainSkillInfo {
public:
    BattleMainSkillRateDodge() : BattleMainSkillInfo(kRateDodge) {}
};
