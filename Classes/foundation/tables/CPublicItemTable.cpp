/*
 * Builds an item row from a line, with IconRes stored as a resource and the other cells as text.
 */
#include "CPublicItemTable.h"

#include "foundation/ZqCsvLine.h"

void CPublicItemTable::LoadLine(const ZqCsvLine& line, const std::string& key) {
    CPublicItemTable* row = new CPublicItemTable;
    row->m_strID = line.Text("ID");
    row->m_strSurname = line.Text("Surname");
    row->m_resIconRes = line["IconRes"].Str();
    row->m_strWordItem = line.Text("WordItem");
    AddRow(key, row);
}
