// UpgradeLevel: one row per player level, keyed by the level number.
#pragma once
#include <string>

#include "CResTable.h"
#include "foundation/TableText.h"

class CUpgradeLevelTable : public CResTable {
public:
    static constexpr int kStarCount = 10;  // star qualities 1 to 10

    ~CUpgradeLevelTable() override = default;
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    TableText m_strID;
    int m_nUserUpExp = 0;
    int m_nUserPower = 0;
    int m_nLeaderPower = 0;
    int m_nUserHp = 0;
    int m_nLevel = 0;  // read from the column with the empty name, which is column 0: the level number
    int m_nUserRebirthMoney = 0;
    int m_nStarExp[kStarCount] = {};  // "StarExp1" to "StarExp10"
    int m_nEatExp[kStarCount] = {};   // "EatExp1" to "EatExp10"
    int m_nSoldierUpMoney = 0;
};
