// Frog (status type 15): the enemy is turned into a frog for the duration; a value above 0 also hits it
// at once.
#pragma once
#include "battle/skill/BattleSkillManagerType4.h"

class BattleSkillManagerType22 : public BattleSkillManagerType4 {
protected:
    void ApplyDebuff(EnemyInfo* enemy, const std::string& sheet,
                     const std::vector<std::string>& frames) override;
    bool HitsAtOnce() const override { return true; }
    ChainAt ChainsAt() const override { return kChainOnce; }
};
