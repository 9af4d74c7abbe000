// The heal skill (type 40): heals the player at once (a fraction of the maximum HP, or an amount; a negative
// one costs HP), plays its animation at the HP bar and ends when that has played.
#pragma once
#include "battle/skill/BattleSkillType.h"

class BattleUIManager;
class CCAnimeEx;

class BattleSkillManagerType2 : public BattleSkillType {
public:
    static constexpr int kZOrder = 100;

    ~BattleSkillManagerType2() override;  // the heal animation
    void Init(BattleUIManager* hud, CCGameLayer* layer);
    bool Run() override;
    CCAnimeEx* GetAnime() const { return m_pAnime; }

private:
    CCAnimeEx* m_pAnime = nullptr;
};
