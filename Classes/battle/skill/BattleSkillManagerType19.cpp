/*
 * Deals the collected amount to one random enemy in the frame the inherited run reports done.
 */
#include "BattleSkillManagerType19.h"

#include "battle/enemy/EnemyInfo.h"
#include "battle/enemy/EnemyManager.h"

bool BattleSkillManagerType19::Run() {
    const bool done = BattleSkillManagerType20::Run();
    // The caller must stop at the first true, since another call would deal the amount again.
    if (done) ReturnStore();
    return done;
}

void BattleSkillManagerType19::ReturnStore() {
    EnemyManager* manager = Enemies();
    if (!manager || !m_pState) return;
    const std::vector<EnemyInfo*>& enemies = manager->GetVecEnemy();
    // The fraction is cut off, so 12.9 collected deals 12.
    const int amount = static_cast<int>(m_pState->m_fValue);
    if (enemies.empty() || m_pState->m_fValue <= 0) return;
    EnemyInfo* e = enemies[static_cast<size_t>(Rand() % static_cast<long>(enemies.size()))];
    e->DisplayNumbers(amount, false, false, false);
    e->DisplayBloodBar();
    e->SetHP(e->GetHP() - amount);
}
