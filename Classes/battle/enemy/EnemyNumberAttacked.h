// A damage number that bounces: it rises along a quarter arc, then falls away sideways, fades and ends.
#pragma once
#include <cstdint>

#include "battle/enemy/EnemyNumber.h"

class EnemyNumberAttacked : public EnemyNumber {
public:
    static constexpr float kRiseDegrees = 100;
    static constexpr float kFallDegrees = 60;
    static constexpr float kFadeAt = 10;  // timer left when the fade starts
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kEndSeconds = 0.2f;

    static EnemyNumberAttacked* Create(const std::string& atlas, const std::string& atlas2,
                                       CCGameLayer* layer, const engine::Point& p, const engine::Size& box);
    EnemyNumberAttacked();

    // The whole sideways and upward travel of the rise.
    void SetInfo(float dx, float dy);
    bool Run() override;

    int16_t GetState() const { return m_sState; }

private:
    int16_t m_sFade = 0;
    int16_t m_sState = 0;
    int32_t m_nFrames;
    float m_fTimer;
    float m_fStepX = 0, m_fStepY = 0;
};
