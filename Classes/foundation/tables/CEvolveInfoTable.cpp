/*
 * Reads one evolution row, gathering the numbered material columns into a single list.
 */
#include "CEvolveInfoTable.h"

#include "foundation/ZqCsvLine.h"

void CEvolveInfoTable::LoadLine(const ZqCsvLine& line, const std::string& key) {
    CEvolveInfoTable* row = new CEvolveInfoTable;
    row->m_strID = line.Text("ID");
    row->m_strTargetId = line.Text("TargetId");
    for (int n = 1; n <= kMaterialColumns; ++n) {
        const std::string& material = line["Material" + std::to_string(n)].Str();
        // Skipping blanks closes the gaps: with only "Material1" and "Material3" filled, the list
        // has entries 0 and 1, so an index does not name its column.
        if (!material.empty()) row->m_vecMaterial.push_back(material);
    }
    row->m_nTargetLev = line["TargetLev"].Int();
    row->m_nLev = line["Lev"].Int();
    row->m_nUseMoney = line["UseMoney"].Int();
    row->m_nUseSoul = line["UseSoul"].Int();
    AddRow(key, row);
}
