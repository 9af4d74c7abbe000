/*
 * Builds one row from a line's named cells; only FaceTime is read as a number, the rest stay text.
 * AddRow takes the row over and deletes it if the key is taken.
 */
#include "CGeneralTable.h"

#include "foundation/ZqCsvLine.h"

void CGeneralTable::LoadLine(const ZqCsvLine& line, const std::string& key) {
    CGeneralTable* row = new CGeneralTable;
    row->m_strID = line.Text("ID");
    row->m_strSmallHead = line.Text("SmallHead");
    row->m_strBodyID = line.Text("BodyID");
    row->m_strFaceID = line.Text("FaceID");
    row->m_strFaceName = line.Text("FaceName");
    row->m_strSkillID = line.Text("SkillID");
    row->m_strPower = line.Text("Power");
    row->m_strMainGeneralSkillID = line.Text("MainGeneralSkillID");
    row->m_nFaceTime = line["FaceTime"].Int();
    AddRow(key, row);
}
