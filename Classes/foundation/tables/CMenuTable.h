// The entries of a menu page and the menu each opens.
#pragma once
#include <string>

#include "CResTable.h"

class CMenuTable : public CResTable {
public:
    ~CMenuTable() override = default;
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    std::string m_strID;
    std::string m_strChangeMenuId;
    std::string m_strResources;
};
