/*
 * Copies four cells of a line as text into a new row, leaving Value and Param unconverted, and
 * gives it to AddRow.
 */
#include "CMainGeneralSkillTable.h"

#include "foundation/ZqCsvLine.h"

void CMainGeneralSkillTable::LoadLine(const ZqCsvLine& line, const std::string& key) {
    CMainGeneralSkillTable* row = new CMainGeneralSkillTable;
    row->m_strID = line.Text("ID");
    row->m_strValue = line.Text("Value");
    row->m_strParam = line.Text("Param");
    row->m_strPassivitySkillIndex = line.Text("PassivitySkillIndex");
    AddRow(key, row);
}
