// TreasureTable: treasure boxes and the keys they need.
#pragma once
#include <string>

#include "CResTable.h"
#include "foundation/TableText.h"

class CTreasureTable : public CResTable {
public:
    ~CTreasureTable() override = default;
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    TableText m_strID;
    int m_nKeysNum = 0;
};
