/*
 * Sets the fields of a new row from the cells of one line, without converting any of them, then
 * files the row.
 */
#include "CSkillTable.h"

#include "foundation/ZqCsvLine.h"

void CSkillTable::LoadLine(const ZqCsvLine& line, const std::string& key) {
    // During a Load on this thread the row comes from the loading table's blocks, so it must reach
    // AddRow and must not outlive the table.
    CSkillTable* row = new CSkillTable;
    row->m_strID = line.Text("ID");
    row->m_strTargetQuality = line.Text("TargetQuality");
    row->m_strTargetType = line.Text("TargetType");
    row->m_strTargetLevel = line.Text("TargetLevel");
    row->m_strCount = line.Text("Count");
    row->m_strAttCount = line.Text("AttCount");
    row->m_strValue = line.Text("Value");
    row->m_strSpecialMultiple = line.Text("SpecialMultiple");
    row->m_strEffectCriRate = line.Text("EffectCriRate");
    row->m_strRectType = line.Text("RectType");
    row->m_strRectRate = line.Text("RectRate");
    row->m_strType = line.Text("Type");
    row->m_strAnimationResource = line.Text("AnimationResource");
    row->m_strAnimationTime = line.Text("AnimationTime");
    row->m_strStatusIndex = line.Text("StatusIndex");
    row->m_strStatusRate = line.Text("StatusRate");
    row->m_strStatusTime = line.Text("StatusTime");
    row->m_strActType = line.Text("ActType");
    row->m_strStatusTarget = line.Text("StatusTarget");
    row->m_strFullScrAniRes = line.Text("FullScrAniRes");
    // The row is filed under the key passed in, not under m_strID, and belongs to the table from
    // here on.
    AddRow(key, row);
}
