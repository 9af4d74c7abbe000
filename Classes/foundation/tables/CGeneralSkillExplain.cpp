#include "CGeneralSkillExplain.h"

#include "foundation/ZqCsvLine.h"

void CGeneralSkillExplain::LoadLine(const ZqCsvLine& line, const std::string& key) {
    CGeneralSkillExplain* row = new CGeneralSkillExplain;
    row->m_strID = line["ID"].Str();
    row->m_strExplain = line["Explain"].Str();
    row->m_strBase = line["Base"].Str();
    row->m_strUp = line["Up"].Str();
    AddRow(key, row);
}
