#include "CMenuTable.h"

#include "foundation/ZqCsvLine.h"

void CMenuTable::LoadLine(const ZqCsvLine& line, const std::string& key) {
    CMenuTable* row = new CMenuTable;
    row->m_strID = line["ID"].Str();
    row->m_strChangeMenuId = line["ChangeMenuId"].Str();
    row->m_strResources = line["Resources"].Str();
    AddRow(key, row);
}
