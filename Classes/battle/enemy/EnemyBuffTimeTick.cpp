/*
 * Writes the delay straight into the enemy's field through m_pDelay and puts 0 back at the end;
 * EnemyInfo::ResetIdleState can clear that field earlier.
 */
#include "EnemyBuffTimeTick.h"

#include "ui/pictures/CCAnimeEx.h"

void EnemyBuffTimeTick::InitInfo(float extraDelay, const std::string& atlas,
                                 const std::vector<std::string>& frames, CCGameLayer* layer) {
    if (!CheckHit()) return;
    if (m_pDelay) *m_pDelay = extraDelay;
    Start(static_cast<float>(CCAnimeEx::s_fps) * kSeconds, atlas, frames, layer, true);
}

void EnemyBuffTimeTick::Run() {
    if (!m_bActive || !Tick()) return;
    if (m_pDelay) *m_pDelay = 0;
    m_bActive = false;
}
