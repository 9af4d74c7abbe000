// The listed characters' troop attack factor + value / 10000.
#pragma once
#include "battle/player/BattleMainSkillTargetBufAtt.h"

class BattleMainSkillCharacterAttack : public BattleMainSkillTargetBufAtt {
public:
    BattleMainSkillCharacterAttack() : BattleMainSkillTargetBufAtt(kCharacterAttack) {}
};
