// The shield (status type 11): a damage-suck entry whose value no hit reaches, so that a hit whose chance
// passes is absorbed whole.
#pragma once
#include "battle/skill/BattleSkillManagerType20.h"

class BattleSkillManagerType21 : public BattleSkillManagerType20 {
public:
    static constexpr float kAbsorbAll = 1000000000.0f;
    void InitThisType();
};
