// Confusion (status type 17): the enemy's attacks hit itself for the duration; a value above 0 also hits
// it at once. It chains nothing.
#pragma once
#include "battle/skill/BattleSkillManagerType4.h"

class BattleSkillManagerType15 : public BattleSkillManagerType4 {
protected:
    void ApplyDebuff(EnemyInfo* enemy, const std::string& sheet,
                     const std::vector<std::string>& frames) override;
    bool HitsAtOnce() const override { return true; }
    ChainAt ChainsAt() const override { return kChainNever; }
};
