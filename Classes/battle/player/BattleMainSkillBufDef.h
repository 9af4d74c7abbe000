// Each landed hit x (1 + value / 10000) when its chance passes (a negative value lowers the damage).
#pragma once
#include "battle/player/BattleMainSkillInfo.h"

class BattleMainSkillBufDef : public BattleMainSkillInfo {
public:
    BattleMainSkillBufDef() : BattleMainSkillInfo(kBufDef) {}
};
