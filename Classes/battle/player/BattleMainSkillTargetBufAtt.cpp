/*
 * Looks a target up in a skill's list; an empty list matches nothing.
 */
#include "BattleMainSkillTargetBufAtt.h"

#include <algorithm>

bool BattleMainSkillTargetBufAtt::HasTarget(int target) const {
    return std::find(m_vecTarget.begin(), m_vecTarget.end(), target) != m_vecTarget.end();
}
