/*
 * Looks up the skill's display name by its language key.
 */
#include "BattleMainSkillInfo.h"

#include "foundation/tables/CGameTable.h"

void BattleMainSkillInfo::SetName(const std::string& key) {
    m_strName = CGameTable::s_gameTable.FindLanguage(key);
}
