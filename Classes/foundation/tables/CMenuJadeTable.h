// MenuJade: jade shop entries.
#pragma once
#include <string>

#include "CResTable.h"
#include "foundation/TableText.h"

// LoadLine runs on the table object and makes the rows; each row's fields hold one entry, while
// the table's own stay empty.
class CMenuJadeTable : public CResTable {
public:
    ~CMenuJadeTable() override = default;
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    TableText m_strID;
    TableText m_strItemIconRes;
    TableText m_strItemName;
    TableText m_strItemWord;
    TableText m_strItemPrice;
};
