/*
 * Owns the buff entries and answers for a list with its maximum. The lookup methods turn a list
 * number into a place in one of two arrays, and the readers scan that list afresh on each call, so
 * no stored maximum can go stale when entries come or go.
 */
#include "PlayerStateInfo.h"

PlayerStateInfo::~PlayerStateInfo() {
    for (List1& list : m_vecList1)
        for (PlayerSkillState* e : list) delete e;
    for (List2& list : m_vecList2)
        for (PlayerSkillState2* e : list) delete e;
}

PlayerStateInfo::List1* PlayerStateInfo::GetList1(int number) {
    // Number 7 gives m_vecList1[6]; 0 and 8 give null.
    return number >= 1 && number < kFirstList2 ? &m_vecList1[number - 1] : nullptr;
}

PlayerStateInfo::List2* PlayerStateInfo::GetList2(int number) {
    return number >= kFirstList2 && number <= kLists ? &m_vecList2[number - kFirstList2] : nullptr;
}

PlayerStateInfo::Max1 PlayerStateInfo::GetMaxSkillState1(const List1& list) {
    // Entries {3000, 0.2} and {1000, 0.5} give {3000, 0.5}, a pair that neither holds.
    Max1 max;
    for (const PlayerSkillState* e : list) {
        if (!e) continue;
        if (e->m_nRate > max.m_nRate) max.m_nRate = e->m_nRate;
        if (e->m_fValue > max.m_fValue) max.m_fValue = e->m_fValue;
    }
    return max;
}

float PlayerStateInfo::GetMaxSkillState2(const List2& list) {
    float max = 0;
    for (const PlayerSkillState2* e : list)
        if (e && e->m_fValue > max) max = e->m_fValue;
    return max;
}

PlayerStateInfo::Max1 PlayerStateInfo::GetMax1(int number) const {
    const List1* list = GetList1(number);
    return list ? GetMaxSkillState1(*list) : Max1();
}

float PlayerStateInfo::GetMax2(int number) const {
    const List2* list = GetList2(number);
    return list ? GetMaxSkillState2(*list) : 0;
}
