// A rising name banner: moves up 0.6 points per rendered frame for 0.6 s of nominal frames.
#pragma once
#include "battle/player/BattleMainSkillEffect.h"

class BattleMainSkillEffectUp : public BattleMainSkillEffect {
public:
    static constexpr float kRise = 0.6f;     // points per rendered frame
    static constexpr float kSeconds = 0.6f;  // how long it shows

    BattleMainSkillEffectUp();
    bool Run() override;
    float GetTimer() const { return m_fTimer; }

private:
    float m_fTimer;  // nominal frames left
};
