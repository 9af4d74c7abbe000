// MenuRmbStore: real-money shop entries.
#pragma once
#include <string>

#include "CResTable.h"
#include "SMenuResources.h"

class CRmbStoreTable : public CResTable {
public:
    ~CRmbStoreTable() override = default;
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    std::string m_strID;
    std::string m_strStoreID;
    int m_nType = 0;
    SMenuResources m_resLeftIcon;
    SMenuResources m_resPaperLeftIcon;
    SMenuResources m_resPaperCenterIcon;
    SMenuResources m_resPaperRebateIcon;
    std::string m_strPaperPrice;
};
