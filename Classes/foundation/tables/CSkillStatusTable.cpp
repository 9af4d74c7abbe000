/*
 * Turns one line into one row, taking each cell by column name, so the order of the columns in the
 * text does not matter. No cell is converted here: a malformed number is kept as written.
 */
#include "CSkillStatusTable.h"

#include "foundation/ZqCsvLine.h"

void CSkillStatusTable::LoadLine(const ZqCsvLine& line, const std::string& key) {
    CSkillStatusTable* row = new CSkillStatusTable;
    row->m_strID = line.Text("ID");
    row->m_strActType = line.Text("ActType");
    row->m_strActCondition = line.Text("ActCondition");
    row->m_strInterval = line.Text("Interval");
    row->m_strActRate = line.Text("ActRate");
    row->m_strType = line.Text("Type");
    row->m_strValue = line.Text("Value");
    row->m_strAnimationDur = line.Text("AnimationDur");
    row->m_strStatusIndex = line.Text("StatusIndex");
    row->m_strStatusRate = line.Text("StatusRate");
    row->m_strStatusTime = line.Text("StatusTime");
    row->m_strFullScrAniRes = line.Text("FullScrAniRes");
    AddRow(key, row);
}
