// The listed characters' HP x (1 + value / 10000).
#pragma once
#include "battle/player/BattleMainSkillTargetBufAtt.h"

class BattleMainSkillCharacterHp : public BattleMainSkillTargetBufAtt {
public:
    BattleMainSkillCharacterHp() : BattleMainSkillTargetBufAtt(kCharacterHp) {}
};
