/*
 * Supplies the defence step of the inherited debuff loop; the value is passed as it is, without
 * scaling.
 */
#include "BattleSkillManagerType5.h"

#include "battle/enemy/EnemyInfo.h"
#include "battle/skill/GeneralStatusInfo.h"

void BattleSkillManagerType5::ApplyDebuff(EnemyInfo* enemy, const std::string& sheet,
                                          const std::vector<std::string>& frames) {
    enemy->SetDefDownBuff(m_pStatusInfo->m_fValue, m_pStatusInfo->m_fDuration, sheet, frames);
}
