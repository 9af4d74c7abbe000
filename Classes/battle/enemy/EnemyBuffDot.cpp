/*
 * Uses the timer for the gap between ticks and takes each gap off the remaining duration.
 */
#include "EnemyBuffDot.h"

#include "battle/BattleManager.h"
#include "battle/enemy/EnemyInfo.h"
#include "ui/pictures/CCAnimeEx.h"

void EnemyBuffDot::InitInfo(float damage, float duration, const std::string& atlas,
                            const std::vector<std::string>& frames, CCGameLayer* layer) {
    if (!CheckHit()) return;
    m_fInterval = static_cast<float>(CCAnimeEx::s_fps) * kTickSeconds;
    m_fDamage = damage;
    Start(duration, atlas, frames, layer, !frames.empty());
}

void EnemyBuffDot::Run() {
    if (!m_bActive) return;
    m_fTimer += BattleManager::GetSpeedOfRateFPS(1);
    if (m_fTimer < m_fInterval) return;
    m_pOwner->TakeDamage(static_cast<int>(m_fDamage), false, true);
    m_fTimer = 0;
    // With an interval of 30 and a duration of 70 the rest goes 40, 10, -20, so the third tick is
    // the last.
    m_fDuration -= m_fInterval;
    if (m_fDuration <= 0) {
        m_fDamage = 0;
        m_bActive = false;
    }
}
