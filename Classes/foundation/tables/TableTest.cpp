/*
 * Turns one CSV line into a new row: the ID stays text, four columns are read as integers, and key
 * files the row.
 */
#include "TableTest.h"

#include "foundation/ZqCsvLine.h"

void TableTest::LoadLine(const ZqCsvLine& line, const std::string& key) {
    TableTest* row = new TableTest;
    row->m_strID = line.Text("ID");
    row->m_nLevel = line["Level"].Int();
    row->m_nNeedLevel = line["NeedLevel"].Int();
    row->m_nExecutionTime = line["ExecutionTime"].Int();
    row->m_nSkillPoint = line["SkillPoint"].Int();
    AddRow(key, row);
}
