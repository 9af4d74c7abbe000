#include "SecondNameTable.h"

#include "foundation/ZqCsvLine.h"

void SecondNameTable::LoadLine(const ZqCsvLine& line, const std::string& key) {
    SecondNameTable* row = new SecondNameTable;
    row->m_strID = line["ID"].Str();
    row->m_strSecondName = line["SecondName"].Str();
    if (AddRow(key, row)) ++m_nCount;
}
