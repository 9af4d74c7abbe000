// A row projectile flying rightwards from the left edge along its row's y, hitting like the through
// projectile, up to its target x.
#pragma once
#include "battle/skill/BattleEffectType2.h"

class BattleEffectType4 : public BattleEffectType2 {
public:
    bool Init(BattleSkillManager* manager, GeneralSkillInfo* skill, GeneralStatusInfo* status,
              const std::vector<SkillAnimeInfo>& animations, CCGameLayer* layer, int index,
              const DamageInfo& damage, int effectTime, int16_t rectType, float rectRate,
              float target) override;

protected:
    bool MoveOn() override;
};
