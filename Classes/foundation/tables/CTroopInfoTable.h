// TroopInfo: troop kinds of a general and the levels that unlock their soldiers.
#pragma once
#include <string>
#include <vector>

#include "CResTable.h"
#include "foundation/TableText.h"

class CTroopInfoTable : public CResTable {
public:
    ~CTroopInfoTable() override = default;
    // Drops a row whose soldier and unlock-level lists differ in length.
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    TableText m_strID;
    TableText m_strName;
    std::vector<std::string> m_vecSoldierIndex;
    std::vector<int> m_vecUnlockLv;
    TableText m_strArmId;
    TableText m_strExplain;
    float m_fFiveAdd = 0;
    int m_nSortId = 0;
};
