// A critical-hit number that swells while it rises, shakes, holds, fades and ends.
#pragma once
#include <cstdint>

#include "battle/enemy/EnemyNumber.h"

class EnemyNumberCritical : public EnemyNumber {
public:
    static constexpr int kRiseFrames = 8;
    static constexpr float kStartScale = 0.8f;
    static constexpr float kScaleStep = 0.075f;  // per rendered frame
    static constexpr float kShakeShare = 0.05f;  // of the body unit
    static constexpr float kHoldSeconds = 0.4f;
    static constexpr float kFadeSeconds = 0.7f;

    static EnemyNumberCritical* Create(const std::string& atlas, const std::string& atlas2,
                                       CCGameLayer* layer, const engine::Point& p, const engine::Size& box);

    void SetInfo(float dx, float dy);
    bool Run() override;

    int16_t GetState() const { return m_sState; }
    float GetScale() const { return m_fScale; }

private:
    int16_t m_sState = 0;
    int32_t m_nFrames = kRiseFrames;
    float m_fTimer = static_cast<float>(kRiseFrames);
    float m_fStepX = 0, m_fStepY = 0, m_fTotalY = 0;
    float m_fScale = kStartScale;
};
