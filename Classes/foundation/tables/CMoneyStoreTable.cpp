/*
 * Makes a row from a line: PriceIcon goes into a resource field, Type becomes an integer, the rest
 * stay text.
 */
#include "CMoneyStoreTable.h"

#include "foundation/ZqCsvLine.h"

void CMoneyStoreTable::LoadLine(const ZqCsvLine& line, const std::string& key) {
    CMoneyStoreTable* row = new CMoneyStoreTable;
    row->m_strID = line.Text("ID");
    row->m_strStoreID = line.Text("StoreID");
    row->m_nType = line["Type"].Int();
    row->m_resPriceIcon = line["PriceIcon"].Str();
    AddRow(key, row);
}
