// TroopInfo: troop kinds of a general and the levels that unlock their soldiers.
#pragma once
#include <string>
#include <vector>

#include "CResTable.h"

class CTroopInfoTable : public CResTable {
public:
    ~CTroopInfoTable() override = default;
    // Drops a row whose soldier and unlock-level lists differ in length.
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    std::string m_strID;
    std::string m_strName;
    std::vector<std::string> m_vecSoldierIndex;
    std::vector<int> m_vecUnlockLv;
    std::string m_strArmId;
    std::string m_strExplain;
    float m_fFiveAdd = 0;
    int m_nSortId = 0;
};
