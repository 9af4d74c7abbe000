/*
 * Reads an ID and a player level from a line into a new row.
 */
#include "CPlayerGuideTable.h"

#include "foundation/ZqCsvLine.h"

void CPlayerGuideTable::LoadLine(const ZqCsvLine& line, const std::string& key) {
    CPlayerGuideTable* row = new CPlayerGuideTable;
    row->m_strID = line.Text("ID");
    row->m_nUserLev = line["UserLev"].Int();
    AddRow(key, row);
}
