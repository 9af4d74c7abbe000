/*
 * Adds a second entry, the chance, beside the value entry of the base class.
 */
#include "BattleSkillManagerType18.h"

#include "battle/skill/GeneralStatusInfo.h"

BattleSkillManagerType18::~BattleSkillManagerType18() {
    TakeOut(m_pRateList, m_pRateState);
}

// Call it after Init: without that entry m_pState is null and nothing is added.
void BattleSkillManagerType18::InitRate(PlayerStateInfo::List2* list) {
    if (!list || !m_pStatusInfo || !m_pState) return;
    m_pRateList = list;
    m_pRateState = new PlayerSkillState2();
    m_pRateState->m_fValue = static_cast<float>(m_pStatusInfo->m_nActRate);
    m_pRateList->push_back(m_pRateState);
}
