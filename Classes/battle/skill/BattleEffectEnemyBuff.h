// The short hit picture of an enemy debuff: played once at the enemy; done when it has played.
#pragma once
#include <string>

#include "battle/skill/BattleEffect.h"

class CCAnimeEx;
struct SkillAnimeInfo;

class BattleEffectEnemyBuff : public BattleEffect {
public:
    static constexpr int kZOrder = 1000;

    ~BattleEffectEnemyBuff() override;  // the picture
    void Init(BattleSkillManager* manager, GeneralSkillInfo* skill, GeneralStatusInfo* status,
              const SkillAnimeInfo* anime, const std::string& sound, CCGameLayer* layer, float x, float y);
    bool Run() override;
    CCAnimeEx* GetAnime() const { return m_pAnime; }

private:
    CCAnimeEx* m_pAnime = nullptr;
};
