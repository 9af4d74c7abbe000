/*
 * Holds one value for the duration; a new hit replaces both value and remaining time, and
 * EnemyInfo::GetAttack reads the value.
 */
#include "EnemyBuffAtt.h"

void EnemyBuffAtt::InitInfo(float value, float duration, const std::string& atlas,
                            const std::vector<std::string>& frames, CCGameLayer* layer) {
    if (!CheckHit()) return;
    m_fValue = value;
    Start(duration, atlas, frames, layer, true);
}

void EnemyBuffAtt::Run() {
    if (!m_bActive || !Tick()) return;
    m_fValue = 0;
    m_bActive = false;
}
