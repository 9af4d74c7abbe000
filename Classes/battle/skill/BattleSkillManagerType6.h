// Damage over time (status type 2): handed to each enemy, which takes the damage per tick itself; the
// status is done once its hit pictures have played. A value strictly between -1 and 1 is a share of the
// enemy's maximum HP per tick.
#pragma once
#include "battle/skill/BattleSkillManagerType4.h"

class BattleSkillManagerType6 : public BattleSkillManagerType4 {
protected:
    void ApplyDebuff(EnemyInfo* enemy, const std::string& sheet,
                     const std::vector<std::string>& frames) override;
    bool SetsTime() const override { return false; }
    ChainAt ChainsAt() const override { return kChainOnce; }
};
