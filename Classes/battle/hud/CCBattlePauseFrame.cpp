/*
 * Changes the frame's own flag together with BattleManager's static pause state and animations,
 * which every frame therefore shares.
 */
#include "CCBattlePauseFrame.h"

#include "battle/BattleManager.h"

void CCBattlePauseFrame::Display() {
    m_bDisplay = true;
    BattleManager::s_statePause = BattleManager::kPauseAll;
    BattleManager::AnimesPause();
}

void CCBattlePauseFrame::Hide() {
    m_bDisplay = false;
    BattleManager::s_statePause = BattleManager::kPauseNone;
    BattleManager::AnimesGoOn();
}
