/*
 * Supplies the damage over time step of the inherited debuff loop.
 */
#include "BattleSkillManagerType6.h"

#include "battle/enemy/EnemyInfo.h"
#include "battle/skill/GeneralStatusInfo.h"

void BattleSkillManagerType6::ApplyDebuff(EnemyInfo* enemy, const std::string& sheet,
                                          const std::vector<std::string>& frames) {
    float damage = m_pStatusInfo->m_fValue;
    // Worked out per enemy: 0.05 is 20 for one with 400 HP.
    if (IsFraction(damage)) damage *= enemy->GetMaxHP();
    enemy->SetDotBuff(damage, m_pStatusInfo->m_fDuration, sheet, frames);
}
