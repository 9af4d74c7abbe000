// A dialogue that an enemy starts when its HP falls to a share of its maximum.
#pragma once
#include <cstdint>
#include <string>

#include "BattleDialogueBase.h"

class BattleDialogueEnemy : public BattleDialogueBase {
public:
    BattleDialogueEnemy() : BattleDialogueBase(kTypeEnemy) {}

    void SetEnemyID(const std::string& id) { m_strEnemyID = id; }
    const std::string& GetEnemyID() const { return m_strEnemyID; }
    void SetHpRate(float rate) { m_fRate = rate; }
    float GetRate() const { return m_fRate; }
    // The enemy that claimed it, by its serial id (0: none yet); an enemy may be gone before its dialogue.
    void SetEnemy(uint32_t serial) { m_unEnemy = serial; }
    uint32_t GetEnemy() const { return m_unEnemy; }

private:
    std::string m_strEnemyID;
    float m_fRate = 0;
    uint32_t m_unEnemy = 0;
};
