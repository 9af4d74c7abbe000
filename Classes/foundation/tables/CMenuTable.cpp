/*
 * Makes a text-only row from a line and gives it to AddRow, which then owns it.
 */
#include "CMenuTable.h"

#include "foundation/ZqCsvLine.h"

void CMenuTable::LoadLine(const ZqCsvLine& line, const std::string& key) {
    CMenuTable* row = new CMenuTable;
    row->m_strID = line.Text("ID");
    row->m_strChangeMenuId = line.Text("ChangeMenuId");
    row->m_strResources = line.Text("Resources");
    AddRow(key, row);
}
