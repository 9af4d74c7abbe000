#include "CPublicItemTable.h"

#include "foundation/ZqCsvLine.h"

void CPublicItemTable::LoadLine(const ZqCsvLine& line, const std::string& key) {
    CPublicItemTable* row = new CPublicItemTable;
    row->m_strID = line["ID"].Str();
    row->m_strSurname = line["Surname"].Str();
    row->m_resIconRes = line["IconRes"].Str();
    row->m_strWordItem = line["WordItem"].Str();
    AddRow(key, row);
}
