// Slow: adds an extra delay to the enemy's attack interval for fifteen seconds.
#pragma once
#include "battle/enemy/EnemyBuffInfo.h"

class EnemyBuffTimeTick : public EnemyBuffInfo {
public:
    static constexpr float kSeconds = 15;

    // The enemy's extra attack delay that this debuff drives.
    void SetDelay(float* delay) { m_pDelay = delay; }
    void InitInfo(float extraDelay, const std::string& atlas, const std::vector<std::string>& frames,
                  CCGameLayer* layer);
    void Run() override;

private:
    float* m_pDelay = nullptr;
};
