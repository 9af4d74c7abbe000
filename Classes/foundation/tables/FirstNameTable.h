// FirstName: the first parts of random names; the table counts its rows for the random choice.
#pragma once
#include <cstdint>
#include <string>

#include "CResTable.h"
#include "foundation/TableText.h"

class FirstNameTable : public CResTable {
public:
    ~FirstNameTable() override = default;
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    TableText m_strID;
    TableText m_strFirstName;
    int32_t m_nCount = 0;  // rows added to this table
};
