/*
 * Holds the start dialogue back until the first wave is in place, then starts it and runs it in
 * the same call.
 */
#include "BattleDialogueStart.h"

#include "battle/BattleManager.h"
#include "battle/enemy/EnemyInfo.h"
#include "battle/enemy/EnemyManager.h"

namespace {
// Whether enemies are on the field and every living one has entered.
bool FirstWaveInPlace() {
    BattleManager* manager = BattleManager::s_pBattleManager;
    EnemyManager* enemies = manager ? manager->GetStageManager()->GetEnemyManager() : nullptr;
    if (!enemies) return false;
    bool any = false;
    for (const EnemyInfo* enemy : enemies->GetVecEnemy()) {
        // Dead enemies are passed over and do not count as present, so a field with no living
        // enemy keeps the dialogue waiting.
        if (!enemy || enemy->GetState() == EnemyInfo::kStateDead) continue;
        if (!enemy->GetEntered()) return false;
        any = true;
    }
    return any;
}
}  // namespace

bool BattleDialogueStart::Run() {
    if (m_sState == kStateWaiting) {
        if (!FirstWaveInPlace()) return false;
        SetCreateState();
    }
    return BattleDialogueBase::Run();
}
