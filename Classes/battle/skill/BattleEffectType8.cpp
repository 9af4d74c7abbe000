/*
 * Flies in a straight line to a cell chosen at launch. Init places the strike at the general's
 * position, then InitThisInfo fixes the target cell, the flight length in frames and the step per
 * frame. Run spends those frames, looks up who is in the cell and passes to the inherited impact.
 * A row or column of -1 means no target and ends the effect at once.
 */
#include "BattleEffectType8.h"

#include "battle/enemy/EnemyInfo.h"
#include "battle/enemy/EnemyManager.h"
#include "battle/skill/BattleSkillManager.h"
#include "battle/skill/BattleSkillType.h"
#include "battle/skill/GeneralSkillInfo.h"
#include "engine/Sprite.h"
#include "ui/CCTransform.h"
#include "ui/pictures/CCAnimeEx.h"

namespace {
constexpr float kFlightShare = 1.0f / 3;  // of the effect time
constexpr float kTurnDegrees = 45;
}  // namespace

bool BattleEffectType8::Init(BattleSkillManager* manager, GeneralSkillInfo* skill, GeneralStatusInfo* status,
                             const std::vector<SkillAnimeInfo>& animations, CCGameLayer* layer, int index,
                             const DamageInfo& damage, int effectTime, int16_t rectType, float rectRate,
                             float target) {
    const engine::Point start = manager ? manager->GetGeneralPos() : engine::Point();
    if (!InitInfo(manager, skill, status, animations, layer, index, damage, effectTime, rectType, rectRate,
                  target, start.x, start.y))
        return false;
    // This must follow InitInfo: the target choice reads m_pSkillInfo and the steps are measured
    // from m_fX and m_fY.
    InitThisInfo(effectTime);
    return true;
}

void BattleEffectType8::InitThisInfo(int effectTime) {
    m_nTargetRow = m_nTargetColumn = -1;
    EnemyManager* enemies = Enemies();
    if (!enemies || effectTime <= 0) return;
    std::vector<EnemyInfo*> onField, candidates;
    for (EnemyInfo* e : enemies->GetVecEnemy()) {
        if (!BattleSkillType::IsOnField(e)) continue;
        onField.push_back(e);
        if (m_pSkillInfo &&
            BattleSkillType::Matches(e, m_pSkillInfo->m_vecTargetQuality, m_pSkillInfo->m_vecTargetType))
            candidates.push_back(e);
    }
    // When nobody matches the skill's lists, or there is no skill info, the draw falls back to
    // everyone on the field.
    const std::vector<EnemyInfo*>& pool = candidates.empty() ? onField : candidates;
    if (pool.empty()) return;
    const EnemyInfo* target =
        pool[static_cast<size_t>(BattleSkillType::Rand() % static_cast<long>(pool.size()))];
    // The cell is kept instead of the pointer, so an enemy deleted during the flight is not
    // touched later.
    m_nTargetRow = static_cast<int>(target->GetRow());
    m_nTargetColumn = static_cast<int>(target->GetColumn());
    // An effect time of 900 ms at 60 fps gives 900 * 60 * 0.001 / 3 = 18 frames; a target 180
    // points away then needs a step of 10. The early return on a zero time keeps this divisor
    // above zero.
    m_fFramesLeft =
        static_cast<float>(effectTime) * static_cast<float>(CCAnimeEx::s_fps) * 0.001f * kFlightShare;
    const float targetX = target->GetNode() ? target->GetNode()->GetPositionX() : m_fX;
    m_fStepX = (targetX - m_fX) / m_fFramesLeft;
    m_fStepY = (target->GetRestY() - m_fY) / m_fFramesLeft;
}

bool BattleEffectType8::Run() {
    if (m_nTargetRow < 0 || m_nTargetColumn < 0) return true;
    if (m_sState != kFlying) return RunImpact();
    const float factor = BattleSkillType::FrameFactor();
    MoveTo(m_fX + m_fStepX * factor, m_fY + m_fStepY * factor);
    // A flight straight across has no turn to take (and nothing to divide by).
    if (m_pAnime && m_pAnime->GetSprite() && m_fStepY != 0)
        m_pAnime->GetSprite()->setRotation(kTurnDegrees * m_fStepX / m_fStepY);
    // Movement and countdown use the same factor, so a changed frame rate alters the number of
    // calls but not the path.
    m_fFramesLeft -= factor;
    if (m_fFramesLeft > 0) return false;
    EnemyInfo* there = nullptr;
    if (EnemyManager* enemies = Enemies()) {
        for (EnemyInfo* e : enemies->GetVecEnemy()) {
            if (BattleSkillType::IsOnField(e) && static_cast<int>(e->GetRow()) == m_nTargetRow &&
                static_cast<int>(e->GetColumn()) == m_nTargetColumn) {
                there = e;
                break;
            }
        }
    }
    if (!there) return true;  // the target is gone: the strike is dropped
    Strike(there);
    m_sState = kImpact;
    return false;
}
