/*
 * Supplies the confusion step of the inherited debuff loop, which has checked the status and enemy
 * first.
 */
#include "BattleSkillManagerType15.h"

#include "battle/enemy/EnemyInfo.h"
#include "battle/skill/GeneralStatusInfo.h"

void BattleSkillManagerType15::ApplyDebuff(EnemyInfo* enemy, const std::string& sheet,
                                           const std::vector<std::string>& frames) {
    enemy->SetComfuse(m_pStatusInfo->m_fDuration, sheet, frames);
}
