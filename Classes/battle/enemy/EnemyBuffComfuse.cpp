/*
 * Keeps only a timed flag: EnemyInfo::CheckAttAbnormal reads it when a damaging attack is due and
 * turns the attack on its owner.
 */
#include "EnemyBuffComfuse.h"

#include "battle/enemy/EnemyInfo.h"

void EnemyBuffComfuse::InitInfo(float duration, const std::string& atlas,
                                const std::vector<std::string>& frames, CCGameLayer* layer) {
    if (!CheckHit() || EnemyInfo::IsStillType(m_pOwner->GetEnemyType())) return;
    Start(duration, atlas, frames, layer, true);
}

void EnemyBuffComfuse::Run() {
    if (m_bActive && Tick()) m_bActive = false;
}
