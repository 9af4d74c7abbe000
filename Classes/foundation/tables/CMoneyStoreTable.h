// MenuMoneyStore: item store entries.
#pragma once
#include <string>

#include "CResTable.h"
#include "foundation/TableText.h"
#include "SMenuResources.h"

// The table and its entries share this type; entries are made in LoadLine and deleted by the
// destructor of the table's base class.
class CMoneyStoreTable : public CResTable {
public:
    ~CMoneyStoreTable() override = default;
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    TableText m_strID;
    TableText m_strStoreID;
    int m_nType = 0;
    SMenuResources m_resPriceIcon;
};
