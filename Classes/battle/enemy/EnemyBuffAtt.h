// Attack down: while it runs, the enemy's attacks lose the value (a share of its attack when strictly
// between -1 and 1, else an amount).
#pragma once
#include "battle/enemy/EnemyBuffInfo.h"

class EnemyBuffAtt : public EnemyBuffInfo {
public:
    void InitInfo(float value, float duration, const std::string& atlas,
                  const std::vector<std::string>& frames, CCGameLayer* layer);
    void Run() override;
    float GetValue() const { return m_fValue; }

protected:
    float m_fValue = 0;
};
