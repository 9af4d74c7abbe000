// SoldierInfo: soldier kinds and their upgrades.
#pragma once
#include <cstdint>
#include <string>

#include "CResTable.h"
#include "foundation/TableText.h"
#include "SMenuResources.h"

class CSoldierInfoTable : public CResTable {
public:
    ~CSoldierInfoTable() override = default;
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    // A float cut to a whole number from 0 to 255 (its low 8 bits); values no integer can hold give 0.
    static float CutToByte(float value);

    TableText m_strID;
    int32_t m_nReserved0 = 0;  // the zero fields are kept in the row but no column fills them
    int32_t m_nReserved1 = 0;
    float m_fAttackBase = 0;
    int32_t m_nReserved2 = 0;
    int m_nCriticalBase = 0;
    int32_t m_nReserved3 = 0;
    float m_fComboBase = 0;
    int32_t m_nReserved4 = 0;
    int m_nUpgradeMoney = 0;
    int m_nUpgradeWine = 0;
    SMenuResources m_resResource;
};
