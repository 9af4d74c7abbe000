/*
 * Builds one row per line and counts those accepted.
 */
#include "FirstNameTable.h"

#include "foundation/ZqCsvLine.h"

void FirstNameTable::LoadLine(const ZqCsvLine& line, const std::string& key) {
    FirstNameTable* row = new FirstNameTable;
    row->m_strID = line.Text("ID");
    row->m_strFirstName = line.Text("FirstName");
    // Counts on the table, not on the row; a refused row is already freed.
    if (AddRow(key, row)) ++m_nCount;
}
