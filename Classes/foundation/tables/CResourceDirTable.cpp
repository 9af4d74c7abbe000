#include "CResourceDirTable.h"

#include "foundation/ZqCsvLine.h"

void CResourceDirTable::LoadLine(const ZqCsvLine& line, const std::string& key) {
    CResourceDirTable* row = new CResourceDirTable;
    row->m_strID = line["ID"].Str();
    row->m_strName = line["Name"].Str();
    row->m_strFullName = line["FullName"].Str();
    AddRow(key, row);
}
