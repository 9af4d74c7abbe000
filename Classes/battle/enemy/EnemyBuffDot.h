// Damage over time: every half second the enemy loses the damage, shown as an "other" number, until the
// duration is spent; a duration of d nominal frames deals ceil(d / interval) ticks.
#pragma once
#include "battle/enemy/EnemyBuffInfo.h"

class EnemyBuffDot : public EnemyBuffInfo {
public:
    static constexpr float kTickSeconds = 0.5f;

    void InitInfo(float damage, float duration, const std::string& atlas,
                  const std::vector<std::string>& frames, CCGameLayer* layer);
    void Run() override;
    float GetDamage() const { return m_fDamage; }
    float GetInterval() const { return m_fInterval; }

private:
    float m_fInterval = 0;
    float m_fDamage = 0;
};
