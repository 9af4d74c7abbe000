/*
 * Waits at a fixed point for the first animation to end, tests the picture's box for one enemy,
 * then hands over to the inherited impact phase.
 */
#include "BattleEffectType5.h"

#include "ui/pictures/CCAnimeEx.h"

bool BattleEffectType5::Init(BattleSkillManager* manager, GeneralSkillInfo* skill, GeneralStatusInfo* status,
                             const std::vector<SkillAnimeInfo>& animations, CCGameLayer* layer,
                             const DamageInfo& damage, int16_t rectType, float rectRate,
                             const engine::Point& point) {
    InitShared(manager, skill, status, animations, layer, damage, rectType, rectRate, point.x, point.y, 1);
    return true;
}

engine::Rect BattleEffectType5::StrikeRect() const {
    return m_pAnime ? m_pAnime->rect() : engine::Rect(m_fX, m_fY, 0, 0);
}

bool BattleEffectType5::Run() {
    if (m_sState == kFlying) {
        // Without a picture there is nothing to wait for: the first call already tests an empty
        // box at the point.
        if (m_pAnime && !m_pAnime->IsAnimeDone()) return false;
        if (EnemyInfo* hit = TouchedEnemy(StrikeRect())) Strike(hit);
        // The impact follows a miss as well.
        SetPtwo();
        return false;
    }
    return RunImpact();
}
