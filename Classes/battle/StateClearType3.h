// Time limit: a clock of nominal frames that runs down while the battle runs; it has run out at 0.
#pragma once
#include "StateClearType.h"

class StateClearType3 : public StateClearType {
public:
    StateClearType3() : StateClearType3(kTimeLimit) {}
    bool IsClear() override { return m_fTickRemain <= 0; }
    void Run() override;  // one frame: the frame-rate factor off the remaining time, not below 0

    void SetTickF(float ticks) { m_fTickTotal = m_fTickRemain = ticks; }
    void ResetTick() { m_fTickRemain = m_fTickTotal; }  // the full time again
    float GetTickF() const { return m_fTickRemain; }
    float GetTotalTickF() const { return m_fTickTotal; }
    float GetUsedTickF() const { return m_fTickTotal - m_fTickRemain; }
    int GetSecond() const;  // whole seconds left

protected:
    explicit StateClearType3(int16_t type) : StateClearType(type) {}
    float m_fTickTotal = 0;
    float m_fTickRemain = 0;
};
