// Faint (status type 16): the enemy stands still for the duration; a value above 0 also hits it at once
// (and only then shows the hit picture).
#pragma once
#include "battle/skill/BattleSkillManagerType4.h"

class BattleSkillManagerType14 : public BattleSkillManagerType4 {
protected:
    void ApplyDebuff(EnemyInfo* enemy, const std::string& sheet,
                     const std::vector<std::string>& frames) override;
    bool HitsAtOnce() const override { return true; }
    bool ShowsHitEffect() const override;
    ChainAt ChainsAt() const override { return kChainOnce; }
};
