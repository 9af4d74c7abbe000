// The entries of a menu page and the menu each opens.
#pragma once
#include <string>

#include "CResTable.h"
#include "foundation/TableText.h"

class CMenuTable : public CResTable {
public:
    ~CMenuTable() override = default;
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    TableText m_strID;
    TableText m_strChangeMenuId;
    TableText m_strResources;
};
