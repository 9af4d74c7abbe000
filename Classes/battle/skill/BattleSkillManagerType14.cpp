/*
 * Supplies the faint step of the inherited debuff loop: the enemy gets the duration and icon, and
 * a value of 0 skips the hit picture.
 */
#include "BattleSkillManagerType14.h"

#include "battle/enemy/EnemyInfo.h"
#include "battle/skill/GeneralStatusInfo.h"

void BattleSkillManagerType14::ApplyDebuff(EnemyInfo* enemy, const std::string& sheet,
                                           const std::vector<std::string>& frames) {
    enemy->SetFaint(m_pStatusInfo->m_fDuration, sheet, frames);
}

bool BattleSkillManagerType14::ShowsHitEffect() const {
    return m_pStatusInfo->m_fValue > 0;
}
