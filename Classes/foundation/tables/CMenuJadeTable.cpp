/*
 * Fills a row with five text cells; even ItemPrice stays text, so a caller that needs a number
 * must convert it.
 */
#include "CMenuJadeTable.h"

#include "foundation/ZqCsvLine.h"

void CMenuJadeTable::LoadLine(const ZqCsvLine& line, const std::string& key) {
    CMenuJadeTable* row = new CMenuJadeTable;
    row->m_strID = line.Text("ID");
    row->m_strItemIconRes = line.Text("ItemIconRes");
    row->m_strItemName = line.Text("ItemName");
    row->m_strItemWord = line.Text("ItemWord");
    row->m_strItemPrice = line.Text("ItemPrice");
    AddRow(key, row);
}
