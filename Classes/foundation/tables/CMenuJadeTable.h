// MenuJade: jade shop entries.
#pragma once
#include <string>

#include "CResTable.h"

class CMenuJadeTable : public CResTable {
public:
    ~CMenuJadeTable() override = default;
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    std::string m_strID;
    std::string m_strItemIconRes;
    std::string m_strItemName;
    std::string m_strItemWord;
    std::string m_strItemPrice;
};
