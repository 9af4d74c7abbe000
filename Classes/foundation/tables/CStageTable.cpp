/*
 * Turns one line into one row: the first eight fields stay text, the last five are converted to
 * integers. LoadLine runs on the table object but writes only to the new row, which AddRow then
 * stores under the key, or frees if that key is taken.
 */
#include "CStageTable.h"

#include "foundation/ZqCsvLine.h"

void CStageTable::LoadLine(const ZqCsvLine& line, const std::string& key) {
    CStageTable* row = new CStageTable;
    row->m_strID = line.Text("ID");
    row->m_strStageMap = line.Text("StageMap");
    row->m_strStageMusic = line.Text("StageMusic");
    row->m_strClearTarget = line.Text("ClearTarget");
    row->m_strStarTarget = line.Text("StarTarget");
    row->m_strStageArray = line.Text("StageArray");
    row->m_strGeneralID = line.Text("GeneralID");
    row->m_strDialogue = line.Text("Dialogue");
    row->m_nFinishRule = line["FinishRule"].Int();
    row->m_nStageType = line["StageType"].Int();
    row->m_nStageGuide = line["StageGuide"].Int();
    row->m_nReliveJump = line["ReliveJump"].Int();
    row->m_nAutoAttackSpeed = line["AutoAttackSpeed"].Int();
    AddRow(key, row);
}
