// The enemy's defence counts value / 10000 less against the listed soldier classes.
#pragma once
#include "battle/player/BattleMainSkillTargetBufAtt.h"

class BattleMainSkillTargetBufDef : public BattleMainSkillTargetBufAtt {
public:
    BattleMainSkillTargetBufDef() : BattleMainSkillTargetBufAtt(kTargetBufDef) {}
};
