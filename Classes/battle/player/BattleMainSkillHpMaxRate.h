// Maximum HP x (1 + value / 10000) at battle start.
#pragma once
#include "battle/player/BattleMainSkillInfo.h"

class BattleMainSkillHpMaxRate : public BattleMainSkillInfo {
public:
    BattleMainSkillHpMaxRate() : BattleMainSkillInfo(kHpMaxRate) {}
};
