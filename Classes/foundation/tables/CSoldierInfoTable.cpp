/*
 * Builds one row from one line, cutting the ComboBase number to a byte on the way.
 */
#include "CSoldierInfoTable.h"

#include <cmath>

#include "foundation/ZqCsvLine.h"

namespace {
constexpr double kInt64Limit = 9.2e18;  // safely inside the 64-bit range
}

float CSoldierInfoTable::CutToByte(float value) {
    const double v = std::trunc(static_cast<double>(value));
    // The conversion to int64_t below is undefined outside that type's range; the negated test
    // also catches NaN, for which the comparison is false.
    if (!(std::fabs(v) < kInt64Limit)) return 0;  // NaN, infinities and huge values
    // Going through the signed type first lets negatives wrap: 300.7 gives 44, and -1.5 gives 255.
    return static_cast<float>(static_cast<uint8_t>(static_cast<uint64_t>(static_cast<int64_t>(v))));
}

void CSoldierInfoTable::LoadLine(const ZqCsvLine& line, const std::string& key) {
    CSoldierInfoTable* row = new CSoldierInfoTable;
    row->m_strID = line.Text("ID");
    row->m_fAttackBase = line["AttackBase"].Float();
    row->m_nCriticalBase = line["CriticalBase"].Int();
    row->m_fComboBase = CutToByte(line["ComboBase"].Float());
    row->m_nUpgradeMoney = line["UpgradeMoney"].Int();
    row->m_nUpgradeWine = line["UpgradeWine"].Int();
    row->m_resResource = line["Resource"].Str();
    AddRow(key, row);
}
