#include "CGeneralTable.h"

#include "foundation/ZqCsvLine.h"

void CGeneralTable::LoadLine(const ZqCsvLine& line, const std::string& key) {
    CGeneralTable* row = new CGeneralTable;
    row->m_strID = line["ID"].Str();
    row->m_strSmallHead = line["SmallHead"].Str();
    row->m_strBodyID = line["BodyID"].Str();
    row->m_strFaceID = line["FaceID"].Str();
    row->m_strFaceName = line["FaceName"].Str();
    row->m_strSkillID = line["SkillID"].Str();
    row->m_strPower = line["Power"].Str();
    row->m_strMainGeneralSkillID = line["MainGeneralSkillID"].Str();
    row->m_nFaceTime = line["FaceTime"].Int();
    AddRow(key, row);
}
