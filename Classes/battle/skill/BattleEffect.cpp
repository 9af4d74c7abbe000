/*
 * Turns one damage record into one hit on one enemy for the derived effects. The record is copied
 * and scaled by whether the enemy matches the skill's targets, the board resolves the damage, and
 * only then may the chained status start through the manager. InitSkillPoint stores the skill this
 * relies on; without one the hit still goes to the board, but with an attack of 1 and no status.
 */
#include "BattleEffect.h"

#include <algorithm>

#include "battle/board/DispelManager.h"
#include "battle/enemy/EnemyInfo.h"
#include "battle/skill/BattleSkillManager.h"
#include "battle/skill/BattleSkillType.h"
#include "battle/skill/GeneralSkillInfo.h"
#include "engine/Log.h"

void BattleEffect::InitSkillPoint(GeneralSkillInfo* skill, GeneralStatusInfo* status) {
    m_pSkillInfo = skill;
    m_pStatusInfo = status;
}

bool BattleEffect::IsFind(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

bool BattleEffect::IsFind(const std::vector<int>& list1, const std::vector<int>& list2, int value1,
                          int value2) {
    return IsFind(list1, value1) && IsFind(list2, value2);
}

EnemyManager* BattleEffect::Enemies() const {
    return m_pManager ? m_pManager->GetEnemyManager() : nullptr;
}

void BattleEffect::AttackEnemySkill(EnemyInfo* enemy, const DamageInfo& record) {
    if (!enemy) return;
    const GeneralSkillInfo* skill = m_pSkillInfo;
    const bool matching =
        skill && BattleSkillType::Matches(enemy, skill->m_vecTargetQuality, skill->m_vecTargetType);
    const float ratio = matching ? 1.0f : (skill ? skill->m_fTargetLevel : 0.0f);
    DamageInfo hit = record;
    hit.m_byFirstHit = 0;  // a copy is a hit of its own
    // With an attack of 200, an off-target ratio of 0.25 gives 50, and a ratio of 0 gives 1 rather
    // than nothing.
    hit.attack = ratio > 0 ? ratio * hit.attack : 1.0f;
    DispelManager* board = DispelManager::s_pDispelManager;
    if (!board) {
        engine::log("--BattleEffect::AttackEnemySkill: no board, the hit is dropped");
        return;
    }
    board->AttackEnemy(enemy, hit, kSkillTypeId, 0);
    if (!matching || !BattleSkillType::IsRateWan(skill->m_nStatusRate)) return;
    const bool start = skill->m_nActType == GeneralSkillInfo::kActStart;
    // HP is read after the board's damage routine, so the kill condition sees the enemy as this
    // hit left it.
    const bool kill = skill->m_nActType == GeneralSkillInfo::kActKill && enemy->GetHP() <= 0;
    if (!(start || kill) || !m_pManager || skill->m_strStatusIndex.empty()) return;
    m_pManager->CreateStatus(skill->m_strStatusIndex, skill->m_fStatusTime, skill->m_fTargetLevel,
                             skill->m_vecTargetQuality, skill->m_vecTargetType, skill->m_vecStatusTarget,
                             static_cast<int>(enemy->GetRow()), static_cast<int>(enemy->GetColumn()),
                             SkillTargets{enemy->GetSerial()});
}
