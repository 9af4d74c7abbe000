// A clear condition of a stage: a counter (or a clock, in the subclasses) that the enemies, the HUD and the
// board feed. The base condition is "kill all", whose verdict comes from the waves, so it is never clear
// itself.
#pragma once
#include <cstdint>

class StateClearType {
public:
    // Condition types of the stage row's ClearTarget cell.
    static constexpr int16_t kKillAll = 0;
    static constexpr int16_t kKillCount = 1;
    static constexpr int16_t kKillTargets = 2;
    static constexpr int16_t kTimeLimit = 3;
    static constexpr int16_t kSurvive = 4;
    static constexpr int16_t kMatchLimit = 5;

    StateClearType() = default;
    explicit StateClearType(int16_t type) : m_sType(type) {}
    virtual ~StateClearType() = default;
    StateClearType(const StateClearType&) = delete;
    StateClearType& operator=(const StateClearType&) = delete;

    virtual bool IsClear() { return false; }
    virtual void Run() {}

    int16_t GetType() const { return m_sType; }
    void SetTargetNum(int n) { m_nTargetNum = n; }
    int GetTargetNum() const { return m_nTargetNum; }

protected:
    int16_t m_sType = kKillAll;
    int32_t m_nTargetNum = 0;
};
