// A row projectile flying leftwards from the right edge along its row's y, hitting like the through
// projectile with flipped hit pictures, up to its target x.
#pragma once
#include "battle/skill/BattleEffectType2.h"

class BattleEffectType3 : public BattleEffectType2 {
public:
    bool Init(BattleSkillManager* manager, GeneralSkillInfo* skill, GeneralStatusInfo* status,
              const std::vector<SkillAnimeInfo>& animations, CCGameLayer* layer, int index,
              const DamageInfo& damage, int effectTime, int16_t rectType, float rectRate,
              float target) override;

protected:
    bool MoveOn() override;
    bool IsFlipHit() const override { return true; }
};
