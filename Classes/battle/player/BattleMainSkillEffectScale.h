// A growing name banner: swells from 0.3 to full size by 0.07 per rendered frame, then holds for 0.75 s of
// nominal frames.
#pragma once
#include "battle/player/BattleMainSkillEffect.h"

class BattleMainSkillEffectScale : public BattleMainSkillEffect {
public:
    static constexpr float kStartScale = 0.3f;
    static constexpr float kGrow = 0.07f;     // per rendered frame
    static constexpr float kSeconds = 0.75f;  // the hold at full size
    static constexpr int16_t kStateHolding = 2;

    BattleMainSkillEffectScale();
    bool Run() override;
    float GetScale() const { return m_fScale; }
    float GetTimer() const { return m_fTimer; }

private:
    float m_fScale = kStartScale;
    float m_fTimer;  // nominal frames left
};
