// PlayerGuide: guide entries and the player level they need.
#pragma once
#include <string>

#include "CResTable.h"
#include "foundation/TableText.h"

class CPlayerGuideTable : public CResTable {
public:
    ~CPlayerGuideTable() override = default;
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    TableText m_strID;
    int m_nUserLev = 0;
};
