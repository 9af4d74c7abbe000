/*
 * Lifts the banner on each call while its timer runs down.
 */
#include "BattleMainSkillEffectUp.h"

#include "battle/BattleManager.h"
#include "ui/pictures/CCAnimeEx.h"

BattleMainSkillEffectUp::BattleMainSkillEffectUp()
    : m_fTimer(static_cast<float>(CCAnimeEx::s_fps) * kSeconds) {}

bool BattleMainSkillEffectUp::Run() {
    // Before Init the timer stands still.
    if (m_sState != kStateRunning) return false;
    if (m_pAnime) m_pAnime->MoveY(kRise);
    m_fTimer -= BattleManager::GetSpeedOfRateFPS(1);
    return m_fTimer <= 0;
}
