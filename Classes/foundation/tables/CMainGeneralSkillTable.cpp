#include "CMainGeneralSkillTable.h"

#include "foundation/ZqCsvLine.h"

void CMainGeneralSkillTable::LoadLine(const ZqCsvLine& line, const std::string& key) {
    CMainGeneralSkillTable* row = new CMainGeneralSkillTable;
    row->m_strID = line["ID"].Str();
    row->m_strValue = line["Value"].Str();
    row->m_strParam = line["Param"].Str();
    row->m_strPassivitySkillIndex = line["PassivitySkillIndex"].Str();
    AddRow(key, row);
}
