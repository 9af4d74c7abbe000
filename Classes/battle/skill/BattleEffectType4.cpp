/*
 * Starts a row projectile off screen and steps it right until it reaches m_fTarget, using the
 * inherited row set-up, position and speed.
 */
#include "BattleEffectType4.h"

#include "battle/skill/BattleSkillType.h"

namespace {
constexpr float kLeftEdge = -0.121875f;  // of the window width: just past the left edge
}  // namespace

bool BattleEffectType4::Init(BattleSkillManager* manager, GeneralSkillInfo* skill, GeneralStatusInfo* status,
                             const std::vector<SkillAnimeInfo>& animations, CCGameLayer* layer, int index,
                             const DamageInfo& damage, int effectTime, int16_t rectType, float rectRate,
                             float target) {
    // In a window 640 wide the start is x = 640 * -0.121875 = -78.
    return InitInRow(manager, skill, status, animations, layer, index, damage, effectTime, rectType, rectRate,
                     target, BattleSkillType::WindowWidth() * kLeftEdge);
}

bool BattleEffectType4::MoveOn() {
    // The test comes before the step, so the last step may pass the target by less than its own
    // length.
    if (m_fX < m_fTarget) MoveTo(m_fX + m_fSpeed * BattleSkillType::FrameFactor(), m_fY);
    return m_fX < m_fTarget;
}
