/*
 * Turns the through projectile sideways by replacing its start, its step and the direction of its
 * pictures; Type2's Run and hit logic are used as they are.
 */
#include "BattleEffectType3.h"

#include "battle/skill/BattleSkillType.h"
#include "ui/pictures/CCAnimeEx.h"

namespace {
constexpr float kRightEdge = 1.121875f;  // of the window width: just past the right edge
}  // namespace

bool BattleEffectType3::Init(BattleSkillManager* manager, GeneralSkillInfo* skill, GeneralStatusInfo* status,
                             const std::vector<SkillAnimeInfo>& animations, CCGameLayer* layer, int index,
                             const DamageInfo& damage, int effectTime, int16_t rectType, float rectRate,
                             float target) {
    if (!InitInRow(manager, skill, status, animations, layer, index, damage, effectTime, rectType, rectRate,
                   target, BattleSkillType::WindowWidth() * kRightEdge))
        return false;
    if (m_pAnime) m_pAnime->SetFlipX(true);
    return true;
}

bool BattleEffectType3::MoveOn() {
    // The step can overshoot: from x 12 with speed 5, frame factor 1 and target 10 it reaches 7,
    // and the answer is false.
    if (m_fX > m_fTarget) MoveTo(m_fX - m_fSpeed * BattleSkillType::FrameFactor(), m_fY);
    return m_fX > m_fTarget;
}
