// Arms: per-troop values by column name; nothing creates or loads this table.
#pragma once
#include <map>
#include <string>

#include "CResTable.h"
#include "foundation/TableText.h"

class CArmsTable : public CResTable {
public:
    ~CArmsTable() override = default;
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    TableText m_strID;
    std::map<std::string, float> m_mapValue;  // "Infantry0" to "Magician4"
};
