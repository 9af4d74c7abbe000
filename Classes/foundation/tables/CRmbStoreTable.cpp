/*
 * Builds one row per call: each icon cell goes through the assignment of SMenuResources, which
 * splits it into two names, while the other cells are stored as text or as a number.
 */
#include "CRmbStoreTable.h"

#include "foundation/ZqCsvLine.h"

void CRmbStoreTable::LoadLine(const ZqCsvLine& line, const std::string& key) {
    CRmbStoreTable* row = new CRmbStoreTable;
    row->m_strID = line.Text("ID");
    row->m_strStoreID = line.Text("StoreID");
    row->m_nType = line["Type"].Int();
    row->m_resLeftIcon = line["LeftIcon"].Str();
    row->m_resPaperLeftIcon = line["PaperLeftIcon"].Str();
    row->m_resPaperCenterIcon = line["PaperCenterIcon"].Str();
    row->m_resPaperRebateIcon = line["PaperRebateIcon"].Str();
    row->m_strPaperPrice = line.Text("PaperPrice");
    AddRow(key, row);
}
