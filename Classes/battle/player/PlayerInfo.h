// The player's side of a battle: one pool of hit points for all of the player's generals, and the battle time
// of the player side. Created once per battle and kept in BattleManager::s_pPlayerInfo.
#pragma once
#include "battle/skill/BattleMainSkillEffectManager.h"

class EnemyManager;

class PlayerInfo {
public:
    PlayerInfo() = default;
    ~PlayerInfo() = default;
    PlayerInfo(const PlayerInfo&) = delete;
    PlayerInfo& operator=(const PlayerInfo&) = delete;

    void Init(EnemyManager* enemyManager);
    // The two HP set-up steps of the battle start: the team's HP with the main skills' HP rate, then the
    // bonds' maximum-HP factor; both factors go into the battle statistics.
    void InitPlayerInfo();
    void AppendPlayerMaxHpJP();
    // One frame; `battleTime` says whether battle time runs.
    void Run(bool battleTime);
    // A blow of an enemy: HP down by the damage, not below 0.
    void Attacked(int damage);

    EnemyManager* GetEnemyManager() const { return m_pEnemyManager; }
    BattleMainSkillEffectManager* GetMainSkillEffectManager() { return &m_mainSkillEffectManager; }
    float GetHp() const { return m_fHp; }
    float GetMaxHp() const { return m_fMaxHp; }
    float GetBattleTime() const { return m_fBattleTime; }

private:
    EnemyManager* m_pEnemyManager = nullptr;
    float m_fMaxHp = 0;
    float m_fHp = 0;
    float m_fBattleTime = 0;
    float m_fMaxHpFactor = 1.0f;  // partner bonds of kind 2
    BattleMainSkillEffectManager m_mainSkillEffectManager;
};
