// FirstName: the first parts of random names; the table counts its rows for the random choice.
#pragma once
#include <cstdint>
#include <string>

#include "CResTable.h"

class FirstNameTable : public CResTable {
public:
    ~FirstNameTable() override = default;
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    std::string m_strID;
    std::string m_strFirstName;
    int32_t m_nCount = 0;  // rows added to this table
};
