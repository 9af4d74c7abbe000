/*
 * Reads one dialogue panel from a line into a new row. Panel is the only number; PanelHead is kept
 * as text, not as a resource.
 */
#include "CNewBattleGuide.h"

#include "foundation/ZqCsvLine.h"

void CNewBattleGuide::LoadLine(const ZqCsvLine& line, const std::string& key) {
    CNewBattleGuide* row = new CNewBattleGuide;
    row->m_strID = line.Text("ID");
    row->m_nPanel = line["Panel"].Int();
    row->m_strPanelHead = line.Text("PanelHead");
    row->m_strPanelName = line.Text("PanelName");
    row->m_strPanelWord = line.Text("PanelWord");
    row->m_strGuideLanguage = line.Text("GuideLanguage");
    AddRow(key, row);
}
