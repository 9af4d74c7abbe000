/*
 * Fills one row from the named cells of a line and gives it to AddRow under the key.
 */
#include "CResourceDirTable.h"

#include "foundation/ZqCsvLine.h"

void CResourceDirTable::LoadLine(const ZqCsvLine& line, const std::string& key) {
    CResourceDirTable* row = new CResourceDirTable;
    row->m_strID = line.Text("ID");
    row->m_strName = line.Text("Name");
    row->m_strFullName = line.Text("FullName");
    AddRow(key, row);
}
