/*
 * Grows the banner step by step, then counts down a hold before reporting it finished.
 */
#include "BattleMainSkillEffectScale.h"

#include "battle/BattleManager.h"
#include "ui/pictures/CCAnimeEx.h"

BattleMainSkillEffectScale::BattleMainSkillEffectScale()
    : m_fTimer(static_cast<float>(CCAnimeEx::s_fps) * kSeconds) {}

bool BattleMainSkillEffectScale::Run() {
    if (m_sState == kStateRunning) {
        m_fScale += kGrow;
        // From 0.3, the tenth step of 0.07 reaches 1.0.
        if (m_fScale >= 1.0f - 1e-4f) {  // the sum of the steps may fall a hair short
            m_fScale = 1.0f;
            m_sState = kStateHolding;
        }
        if (m_pAnime) m_pAnime->SetScale(m_fScale);
        return false;
    }
    // Before Init neither scale nor timer moves.
    if (m_sState != kStateHolding) return false;
    m_fTimer -= BattleManager::GetSpeedOfRateFPS(1);
    return m_fTimer <= 0;
}
