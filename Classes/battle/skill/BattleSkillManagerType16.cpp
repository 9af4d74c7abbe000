/*
 * Keeps one value in a player list for the status's lifetime.
 */
#include "BattleSkillManagerType16.h"

#include "battle/skill/GeneralStatusInfo.h"

BattleSkillManagerType16::~BattleSkillManagerType16() {
    TakeOut(m_pList, m_pState);
}

// The list must outlive this object, because the destructor searches it for the entry.
void BattleSkillManagerType16::Init(PlayerStateInfo::List2* list, CCGameLayer* layer) {
    if (!BeginBuff(list, layer)) return;
    m_pList = list;
    m_pState = new PlayerSkillState2();
    m_pState->m_fValue = m_pStatusInfo->m_fValue;
    m_pList->push_back(m_pState);
    StatusExtractOnInit();
}
