#include "CStageTable.h"

#include "foundation/ZqCsvLine.h"

void CStageTable::LoadLine(const ZqCsvLine& line, const std::string& key) {
    CStageTable* row = new CStageTable;
    row->m_strID = line["ID"].Str();
    row->m_strStageMap = line["StageMap"].Str();
    row->m_strStageMusic = line["StageMusic"].Str();
    row->m_strClearTarget = line["ClearTarget"].Str();
    row->m_strStarTarget = line["StarTarget"].Str();
    row->m_strStageArray = line["StageArray"].Str();
    row->m_strGeneralID = line["GeneralID"].Str();
    row->m_strDialogue = line["Dialogue"].Str();
    row->m_nFinishRule = line["FinishRule"].Int();
    row->m_nStageType = line["StageType"].Int();
    row->m_nStageGuide = line["StageGuide"].Int();
    row->m_nReliveJump = line["ReliveJump"].Int();
    row->m_nAutoAttackSpeed = line["AutoAttackSpeed"].Int();
    AddRow(key, row);
}
