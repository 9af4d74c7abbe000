/*
 * Runs the clock down by the frame-rate factor; seconds are cut, so 59 frames at 30 read 1.
 */
#include "StateClearType3.h"

#include "BattleManager.h"
#include "ui/pictures/CCAnimeEx.h"

void StateClearType3::Run() {
    m_fTickRemain -= BattleManager::GetSpeedOfRateFPS(1);
    if (m_fTickRemain < 0) m_fTickRemain = 0;
}

int StateClearType3::GetSecond() const {
    return static_cast<int>(m_fTickRemain / static_cast<float>(CCAnimeEx::s_fps));
}
