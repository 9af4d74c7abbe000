// MissionTable: daily tasks.
#pragma once
#include <string>
#include <vector>

#include "CResTable.h"
#include "foundation/TableText.h"

class CTaskTable : public CResTable {
public:
    ~CTaskTable() override = default;
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    TableText m_strID;
    int m_nCount = 0;
    // Owned strings, unlike the text fields, so the row's destructor has to run to release them
    // even when the row's memory comes from a table's blocks.
    std::vector<std::string> m_vecRewardItem;
    TableText m_strTextIndex;
};
