/*
 * Overwrites the entry's value, so Init must run first.
 */
#include "BattleSkillManagerType21.h"

void BattleSkillManagerType21::InitThisType() {
    if (m_pState) m_pState->m_fValue = kAbsorbAll;
}
