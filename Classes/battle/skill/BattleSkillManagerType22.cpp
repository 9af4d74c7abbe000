/*
 * Supplies the frog step of the inherited debuff loop, with the status's duration and the icon's
 * pictures.
 */
#include "BattleSkillManagerType22.h"

#include "battle/enemy/EnemyInfo.h"
#include "battle/skill/GeneralStatusInfo.h"

void BattleSkillManagerType22::ApplyDebuff(EnemyInfo* enemy, const std::string& sheet,
                                           const std::vector<std::string>& frames) {
    enemy->SetFrog(m_pStatusInfo->m_fDuration, sheet, frames);
}
