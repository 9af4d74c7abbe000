// A strike at a point: the first animation plays once there; when it is done, the first enemy on the field
// whose node its picture touches takes the hit and the splash, and the impact plays at the same place.
#pragma once
#include "battle/skill/BattleEffectType1.h"

class BattleEffectType5 : public BattleEffectType1 {
public:
    // Strikes have no flight: the effect time plays no part.
    virtual bool Init(BattleSkillManager* manager, GeneralSkillInfo* skill, GeneralStatusInfo* status,
                      const std::vector<SkillAnimeInfo>& animations, CCGameLayer* layer,
                      const DamageInfo& damage, int16_t rectType, float rectRate, const engine::Point& point);
    using BattleEffectType1::Init;
    bool Run() override;

protected:
    // The box the first animation covers at the point (the point itself without a picture).
    engine::Rect StrikeRect() const;
};
