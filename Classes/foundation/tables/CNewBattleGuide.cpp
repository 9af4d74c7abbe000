#include "CNewBattleGuide.h"

#include "foundation/ZqCsvLine.h"

void CNewBattleGuide::LoadLine(const ZqCsvLine& line, const std::string& key) {
    CNewBattleGuide* row = new CNewBattleGuide;
    row->m_strID = line["ID"].Str();
    row->m_nPanel = line["Panel"].Int();
    row->m_strPanelHead = line["PanelHead"].Str();
    row->m_strPanelName = line["PanelName"].Str();
    row->m_strPanelWord = line["PanelWord"].Str();
    row->m_strGuideLanguage = line["GuideLanguage"].Str();
    AddRow(key, row);
}
