/*
 * Keeps a chance and a value together in one entry of a player list until destruction.
 */
#include "BattleSkillManagerType20.h"

#include "battle/skill/GeneralStatusInfo.h"

BattleSkillManagerType20::~BattleSkillManagerType20() {
    TakeOut(m_pList, m_pState);
}

float BattleSkillManagerType20::EntryValue() const {
    return m_pStatusInfo->m_fValue;
}

void BattleSkillManagerType20::Init(PlayerStateInfo::List1* list, CCGameLayer* layer) {
    if (!BeginBuff(list, layer)) return;
    m_pList = list;
    m_pState = new PlayerSkillState();
    m_pState->m_nRate = m_pStatusInfo->m_nActRate;
    // The call is virtual, so the reflect store starts its entry at 0 instead.
    m_pState->m_fValue = EntryValue();
    m_pList->push_back(m_pState);
    StatusExtractOnInit();
}
