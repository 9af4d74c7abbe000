/*
 * Reads one tutorial step from a line into a new row. IsPenetrate is read before the panel cells
 * because it decides whether they are read at all; the row is added either way.
 */
#include "CNewPlayerGuideTable.h"

#include "foundation/ZqCsvLine.h"

void CNewPlayerGuideTable::LoadLine(const ZqCsvLine& line, const std::string& key) {
    CNewPlayerGuideTable* row = new CNewPlayerGuideTable;
    row->m_strID = line.Text("ID");
    row->m_strDetails = line.Text("Details");
    row->m_strGuideUI = line.Text("GuideUI");
    row->m_nGuideLevel = line["GuideLevel"].Int();
    row->m_strGuideLanguage = line.Text("GuideLanguage");
    row->m_bIsPenetrate = line["IsPenetrate"].Int() != 0;
    row->m_nTargetType = line["TargetType"].Int();
    row->m_nIsSend = line["IsSend"].Int();
    row->m_nPanel = line["Panel"].Int();
    // A penetrating step keeps empty panel fields even if its cells are filled, though m_nPanel is
    // still set.
    if (!row->m_bIsPenetrate) {
        row->m_resPanelHead = line["PanelHead"].Str();
        row->m_strPanelName = line.Text("PanelName");
        row->m_resPanelWord = line["PanelWord"].Str();
        row->m_resPanelIcon = line["PanelIcon"].Str();
    }
    AddRow(key, row);
}
