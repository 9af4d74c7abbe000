// MenuRmbStore: real-money shop entries.
#pragma once
#include <string>

#include "CResTable.h"
#include "foundation/TableText.h"
#include "SMenuResources.h"

// Serves as table and as row: LoadLine on the table object writes to a new object of the same
// class, so the table's own fields below keep their defaults.
class CRmbStoreTable : public CResTable {
public:
    ~CRmbStoreTable() override = default;
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    TableText m_strID;
    TableText m_strStoreID;
    int m_nType = 0;
    SMenuResources m_resLeftIcon;
    SMenuResources m_resPaperLeftIcon;
    SMenuResources m_resPaperCenterIcon;
    SMenuResources m_resPaperRebateIcon;
    TableText m_strPaperPrice;
};
