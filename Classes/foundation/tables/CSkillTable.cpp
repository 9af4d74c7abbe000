#include "CSkillTable.h"

#include "foundation/ZqCsvLine.h"

void CSkillTable::LoadLine(const ZqCsvLine& line, const std::string& key) {
    CSkillTable* row = new CSkillTable;
    row->m_strID = line["ID"].Str();
    row->m_strTargetQuality = line["TargetQuality"].Str();
    row->m_strTargetType = line["TargetType"].Str();
    row->m_strTargetLevel = line["TargetLevel"].Str();
    row->m_strCount = line["Count"].Str();
    row->m_strAttCount = line["AttCount"].Str();
    row->m_strValue = line["Value"].Str();
    row->m_strSpecialMultiple = line["SpecialMultiple"].Str();
    row->m_strEffectCriRate = line["EffectCriRate"].Str();
    row->m_strRectType = line["RectType"].Str();
    row->m_strRectRate = line["RectRate"].Str();
    row->m_strType = line["Type"].Str();
    row->m_strAnimationResource = line["AnimationResource"].Str();
    row->m_strAnimationTime = line["AnimationTime"].Str();
    row->m_strStatusIndex = line["StatusIndex"].Str();
    row->m_strStatusRate = line["StatusRate"].Str();
    row->m_strStatusTime = line["StatusTime"].Str();
    row->m_strActType = line["ActType"].Str();
    row->m_strStatusTarget = line["StatusTarget"].Str();
    row->m_strFullScrAniRes = line["FullScrAniRes"].Str();
    AddRow(key, row);
}
