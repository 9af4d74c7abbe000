// A heal (or loss) number of the player side, with the picture of the skill that caused it beside it.
#pragma once
#include "battle/enemy/EnemyNumberHeal.h"

class CCAnimeEx;

class PlayerNumberHeal : public EnemyNumberHeal {
public:
    static constexpr int32_t kLife = 30;
    static constexpr float kSpeedY = 0.3f;
    static constexpr const char* kNameSheet = "BattleSkillEffectName";

    static PlayerNumberHeal* Create(const std::string& atlas, const std::string& atlas2, CCGameLayer* layer,
                                    const engine::Point& p, const engine::Size& box, int alignment);
    PlayerNumberHeal() : PlayerNumberHeal(kLife, kSpeedY) {}
    ~PlayerNumberHeal() override;

    // The skill-name picture: frame name + ".png" of the name sheet, at the point.
    void InitSkillEffect(const std::string& name, CCGameLayer* layer, const engine::Point& p);
    CCAnimeEx* GetSkillEffect() const { return m_pSkillEffect; }

protected:
    PlayerNumberHeal(int32_t life, float speedY) : EnemyNumberHeal(life, speedY) {}
    void OnMoved(float dy) override;
    void OnFadeOut() override;

private:
    CCAnimeEx* m_pSkillEffect = nullptr;
};
