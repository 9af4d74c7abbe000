#include "CSkillStatusTable.h"

#include "foundation/ZqCsvLine.h"

void CSkillStatusTable::LoadLine(const ZqCsvLine& line, const std::string& key) {
    CSkillStatusTable* row = new CSkillStatusTable;
    row->m_strID = line["ID"].Str();
    row->m_strActType = line["ActType"].Str();
    row->m_strActCondition = line["ActCondition"].Str();
    row->m_strInterval = line["Interval"].Str();
    row->m_strActRate = line["ActRate"].Str();
    row->m_strType = line["Type"].Str();
    row->m_strValue = line["Value"].Str();
    row->m_strAnimationDur = line["AnimationDur"].Str();
    row->m_strStatusIndex = line["StatusIndex"].Str();
    row->m_strStatusRate = line["StatusRate"].Str();
    row->m_strStatusTime = line["StatusTime"].Str();
    row->m_strFullScrAniRes = line["FullScrAniRes"].Str();
    AddRow(key, row);
}
