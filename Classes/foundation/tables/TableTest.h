// A sample table class; nothing creates it.
#pragma once
#include "CResTable.h"
#include "foundation/TableText.h"

// Serves as both the table that loads lines and the row type it creates; the numbers start at 0.
class TableTest : public CResTable {
public:
    ~TableTest() override = default;
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    TableText m_strID;
    int m_nLevel = 0;
    int m_nNeedLevel = 0;
    int m_nExecutionTime = 0;
    int m_nSkillPoint = 0;
};
