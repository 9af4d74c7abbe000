/*
 * Turns one line of the table into a row object and hands it to AddRow under the given key.
 */
#include "CGeneralSkillExplain.h"

#include "foundation/ZqCsvLine.h"

void CGeneralSkillExplain::LoadLine(const ZqCsvLine& line, const std::string& key) {
    CGeneralSkillExplain* row = new CGeneralSkillExplain;
    row->m_strID = line.Text("ID");
    row->m_strExplain = line.Text("Explain");
    row->m_strBase = line.Text("Base");
    row->m_strUp = line.Text("Up");
    AddRow(key, row);
}
