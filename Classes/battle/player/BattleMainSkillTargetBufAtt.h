// Soldier damage + value / 10000 for the soldier classes of the target list (skills count as class 6); the
// base of every passive skill that has a target list.
#pragma once
#include <vector>

#include "battle/player/BattleMainSkillInfo.h"

class BattleMainSkillTargetBufAtt : public BattleMainSkillInfo {
public:
    BattleMainSkillTargetBufAtt() : BattleMainSkillInfo(kTargetBufAtt) {}
    void PushBackTargetType(int target) { m_vecTarget.push_back(target); }
    const std::vector<int>& GetTargetVec() const { return m_vecTarget; }
    bool HasTarget(int target) const;

protected:
    explicit BattleMainSkillTargetBufAtt(int32_t type) : BattleMainSkillInfo(type) {}

private:
    std::vector<int> m_vecTarget;
};
