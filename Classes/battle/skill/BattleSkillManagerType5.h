// Defence down (status type 24): the enemy's defence against every hit is lowered for the duration.
#pragma once
#include "battle/skill/BattleSkillManagerType4.h"

class BattleSkillManagerType5 : public BattleSkillManagerType4 {
protected:
    void ApplyDebuff(EnemyInfo* enemy, const std::string& sheet,
                     const std::vector<std::string>& frames) override;
};
