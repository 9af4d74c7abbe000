// EvolveInfo: general evolution.
#pragma once
#include <string>
#include <vector>

#include "CResTable.h"
#include "foundation/TableText.h"

class CEvolveInfoTable : public CResTable {
public:
    static constexpr int kMaterialColumns = 4;  // "Material1" to "Material4"

    ~CEvolveInfoTable() override = default;
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    TableText m_strID;
    TableText m_strTargetId;
    std::vector<std::string> m_vecMaterial;  // the non-empty material cells, in column order
    int m_nTargetLev = 0;
    int m_nLev = 0;
    int m_nUseMoney = 0;
    int m_nUseSoul = 0;
};
