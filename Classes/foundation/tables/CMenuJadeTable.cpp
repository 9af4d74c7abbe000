#include "CMenuJadeTable.h"

#include "foundation/ZqCsvLine.h"

void CMenuJadeTable::LoadLine(const ZqCsvLine& line, const std::string& key) {
    CMenuJadeTable* row = new CMenuJadeTable;
    row->m_strID = line["ID"].Str();
    row->m_strItemIconRes = line["ItemIconRes"].Str();
    row->m_strItemName = line["ItemName"].Str();
    row->m_strItemWord = line["ItemWord"].Str();
    row->m_strItemPrice = line["ItemPrice"].Str();
    AddRow(key, row);
}
