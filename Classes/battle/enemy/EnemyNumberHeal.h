// A heal number that rises steadily, fades over its second half and ends after its life.
#pragma once
#include <cstdint>

#include "battle/enemy/EnemyNumber.h"

class EnemyNumberHeal : public EnemyNumber {
public:
    static constexpr int32_t kLife = 60;  // nominal frames
    static constexpr float kSpeedY = 0.6f;
    static constexpr float kFadeSeconds = 0.7f;

    static EnemyNumberHeal* Create(const std::string& atlas, const std::string& atlas2, CCGameLayer* layer,
                                   const engine::Point& p, const engine::Size& box);
    EnemyNumberHeal() : EnemyNumberHeal(kLife, kSpeedY) {}

    bool Run() override;
    void ReverseSpeedY() { m_fSpeedY = -m_fSpeedY; }  // sinks instead of rising

    float GetAge() const { return m_fAge; }
    float GetSpeedY() const { return m_fSpeedY; }
    int32_t GetLife() const { return m_nLife; }

protected:
    EnemyNumberHeal(int32_t life, float speedY) : m_nLife(life), m_fSpeedY(speedY) {}
    // What else moves and fades with the number.
    virtual void OnMoved(float dy) {}
    virtual void OnFadeOut() {}

private:
    int32_t m_nLife;
    float m_fAge = 0;
    float m_fSpeedY;
    uint8_t m_byFaded = 0;
};
