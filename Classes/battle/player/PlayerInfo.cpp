#include "PlayerInfo.h"

#include "battle/BattleCheck.h"
#include "battle/BattleManager.h"

namespace {
constexpr float kRateWan = 10000.0f;
}

void PlayerInfo::Init(EnemyManager* enemyManager) {
    m_pEnemyManager = enemyManager;
    m_fMaxHpFactor = 1.0f;
    m_fBattleTime = 0;
    m_mainSkillEffectManager.Init(
        BattleManager::create(BattleMainSkillEffectManager::kLayerPriority, nullptr));
}

void PlayerInfo::InitPlayerInfo() {
    // Without main-general passive skills the HP rate is (0 + 10000) / 10000.
    const float rate = (0 + kRateWan) / kRateWan;
    if (BattleManager::s_pBattleManager) BattleManager::s_pBattleManager->GetBattleCheck()->m_fHpRate = rate;
    m_fHp *= rate;
    m_fMaxHp = m_fHp;
}

void PlayerInfo::AppendPlayerMaxHpJP() {
    if (BattleManager::s_pBattleManager)
        BattleManager::s_pBattleManager->GetBattleCheck()->m_fHpBonus = m_fMaxHpFactor;
    m_fMaxHp = m_fHp = m_fMaxHp * m_fMaxHpFactor;
}

void PlayerInfo::Run(bool battleTime) {
    if (battleTime) m_fBattleTime += BattleManager::GetSpeedOfRateFPS(1);
}

void PlayerInfo::Attacked(int damage) {
    m_fHp -= static_cast<float>(damage);
    if (m_fHp < 0) m_fHp = 0;
}
