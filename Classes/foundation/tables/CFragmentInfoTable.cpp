/*
 * Loads one fragment row from a line: two texts, three whole numbers, and an icon cell that
 * SMenuResources takes in through its own assignment from a string.
 */
#include "CFragmentInfoTable.h"

#include "foundation/ZqCsvLine.h"

void CFragmentInfoTable::LoadLine(const ZqCsvLine& line, const std::string& key) {
    CFragmentInfoTable* row = new CFragmentInfoTable;
    row->m_strID = line.Text("ID");
    row->m_strSurname = line.Text("Surname");
    row->m_nGeneralID = line["GeneralID"].Int();
    row->m_nMaxCount = line["MaxCount"].Int();
    row->m_nSynthesisCD = line["SynthesisCD"].Int();
    row->m_resIconRes = line["IconRes"].Str();
    AddRow(key, row);
}
