#include "FirstNameTable.h"

#include "foundation/ZqCsvLine.h"

void FirstNameTable::LoadLine(const ZqCsvLine& line, const std::string& key) {
    FirstNameTable* row = new FirstNameTable;
    row->m_strID = line["ID"].Str();
    row->m_strFirstName = line["FirstName"].Str();
    if (AddRow(key, row)) ++m_nCount;
}
