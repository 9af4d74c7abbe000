#include "CLanguageTable.h"

#include "foundation/ZqCsvLine.h"

void CLanguageTable::LoadLine(const ZqCsvLine& line, const std::string& key) {
    CLanguageTable* row = new CLanguageTable;
    row->m_strID = line["ID"].Str();
    row->m_nType = line["Type"].Int();
    row->m_nRule = line["Rule"].Int();
    row->m_strZH = line["ZH"].Str();
    row->m_strKR = line["KR"].Str();
    row->m_strJP = line["JP"].Str();
    row->m_strENG = line["ENG"].Str();
    AddRow(key, row);
}
