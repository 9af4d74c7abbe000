/*
 * Makes a row that holds the texts of all four languages at once, so nothing here picks a
 * language; Type and Rule become integers.
 */
#include "CLanguageTable.h"

#include "foundation/ZqCsvLine.h"

void CLanguageTable::LoadLine(const ZqCsvLine& line, const std::string& key) {
    CLanguageTable* row = new CLanguageTable;
    row->m_strID = line.Text("ID");
    row->m_nType = line["Type"].Int();
    row->m_nRule = line["Rule"].Int();
    row->m_strZH = line.Text("ZH");
    row->m_strKR = line.Text("KR");
    row->m_strJP = line.Text("JP");
    row->m_strENG = line.Text("ENG");
    AddRow(key, row);
}
