/*
 * Builds one row from the ID and SecondName columns and counts the rows AddRow accepts.
 */
#include "SecondNameTable.h"

#include "foundation/ZqCsvLine.h"

void SecondNameTable::LoadLine(const ZqCsvLine& line, const std::string& key) {
    SecondNameTable* row = new SecondNameTable;
    row->m_strID = line.Text("ID");
    row->m_strSecondName = line.Text("SecondName");
    if (AddRow(key, row)) ++m_nCount;
}
