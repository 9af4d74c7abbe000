// Critical chance + value per 10000 for the listed soldier classes.
#pragma once
#include "battle/player/BattleMainSkillTargetBufAtt.h"

class BattleMainSkillTargetBufCri : public BattleMainSkillTargetBufAtt {
public:
    BattleMainSkillTargetBufCri() : BattleMainSkillTargetBufAtt(kTargetBufCri) {}
};
