// Enemy: the enemy units of the waves.
#pragma once
#include <string>
#include <vector>

#include "CResTable.h"
#include "foundation/TableText.h"

// Called on the table, LoadLine fills a separate instance as the row, so these fields carry data
// in the rows.
class CEnemyTable : public CResTable {
public:
    ~CEnemyTable() override = default;
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    TableText m_strID;
    TableText m_strNameID;
    TableText m_strTextID;
    int m_nType = 0;
    int m_nLevel = 0;
    int m_nQuality = 0;
    int m_nEnemyType = 0;
    int m_nEnemyAttr = 0;
    int m_nHP = 0;
    int m_nATT = 0;
    // Loading enforces no length, so check the size before indexing.
    std::vector<int> m_vecDEF;
    int m_nHealth = 0;
    int m_nAttTick = 0;
    int m_nRefreshTick = 0;
    TableText m_strModelID;
};
