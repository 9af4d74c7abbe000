/*
 * Removes only the first matching pending entry, so three spawns of one id take three kills.
 */
#include "StateClearType2.h"

#include <algorithm>

bool StateClearType2::EraseTarget(const std::string& id) {
    const auto it = std::find(m_vecTarget.begin(), m_vecTarget.end(), id);
    if (it == m_vecTarget.end()) return false;
    m_vecTarget.erase(it);
    ++m_nTargetNum;
    return true;
}
