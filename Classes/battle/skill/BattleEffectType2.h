// A projectile that passes through: up its board column to the top, hitting every enemy on the field it
// touches once (a large enemy it overlaps for many frames too), at most one new enemy per frame, each hit
// with its own impact picture. Rows are flown by its two kinds, Type3 and Type4.
#pragma once
#include <vector>

#include "battle/skill/BattleEffectType1.h"
#include "battle/skill/BattleSkillManager.h"

class BattleEffectType2 : public BattleEffectType1 {
public:
    ~BattleEffectType2() override;  // the hit pictures still playing
    bool Run() override;

    // Drops the hit pictures that are done.
    void RunAnimeTwo();
    // Looks for the first enemy on the field not hit before whose node the projectile touches: the hit,
    // splash and a hit picture (flipped when asked) at the projectile's place.
    void EnemyAttackedLogic(bool flip);

    const SkillTargets& GetHitEnemies() const { return m_setHit; }
    const std::vector<CCAnimeEx*>& GetVecAnimeTwo() const { return m_vecAnimeTwo; }

protected:
    // A row projectile's set-up: from x along the row's y.
    bool InitInRow(BattleSkillManager* manager, GeneralSkillInfo* skill, GeneralStatusInfo* status,
                   const std::vector<SkillAnimeInfo>& animations, CCGameLayer* layer, int row,
                   const DamageInfo& damage, int effectTime, int16_t rectType, float rectRate, float target,
                   float x);
    // One step of the flight; true while the projectile has not arrived.
    virtual bool MoveOn();
    virtual bool IsFlipHit() const { return false; }

    std::vector<CCAnimeEx*> m_vecAnimeTwo;
    SkillTargets m_setHit;
};
