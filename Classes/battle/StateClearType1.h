// Kill a number of enemies: met once the kill counter reaches the target.
#pragma once
#include "StateClearType.h"

class StateClearType1 : public StateClearType {
public:
    StateClearType1() : StateClearType1(kKillCount) {}
    bool IsClear() override { return m_nTargetNum >= m_nTargetNumMax; }

    void SetTargetNumMax(int n) { m_nTargetNumMax = n; }
    int GetTargetNumMax() const { return m_nTargetNumMax; }

protected:
    // The counter starts at -1 until the stage sets it up.
    explicit StateClearType1(int16_t type) : StateClearType(type) { m_nTargetNum = -1; }
    int32_t m_nTargetNumMax = 0;
};
