// MenuMoneyStore: item store entries.
#pragma once
#include <string>

#include "CResTable.h"
#include "SMenuResources.h"

class CMoneyStoreTable : public CResTable {
public:
    ~CMoneyStoreTable() override = default;
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    std::string m_strID;
    std::string m_strStoreID;
    int m_nType = 0;
    SMenuResources m_resPriceIcon;
};
