/*
 * Replaces the row test with a column test, which the inherited Run calls.
 */
#include "BattleEffectType7.h"

#include "battle/enemy/EnemyInfo.h"

bool BattleEffectType7::Covers(const EnemyInfo* enemy) const {
    return static_cast<int>(enemy->GetColumn()) == m_nIndex;
}
