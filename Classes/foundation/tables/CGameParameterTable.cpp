/*
 * Stores named values as text and converts them only when a getter asks. The typed getters go
 * through GetParameter and fall back to a default when the row is missing.
 */
#include "CGameParameterTable.h"

#include "foundation/ZqCsvLine.h"

namespace {
const char kAutoBattleLevel[] = "AutoBattleLevel";
const char kAutoBattleInterval[] = "AutoBattleInterval";
}  // namespace

void CGameParameterTable::LoadLine(const ZqCsvLine& line, const std::string& key) {
    CGameParameterTable* row = new CGameParameterTable;
    row->m_strID = line.Text("ID");
    row->m_strParameter = line.Text("Parameter");
    AddRow(key, row);
}

bool CGameParameterTable::GetParameter(const std::string& key, std::string& out) const {
    const CGameParameterTable* row = FindRow<CGameParameterTable>(*this, key);
    if (!row) return false;
    out = row->m_strParameter;
    return true;
}

int CGameParameterTable::GetAutoBattleLevel() const {
    std::string text;
    // The default covers a missing row only: a row whose text has no leading number gives 0.
    return GetParameter(kAutoBattleLevel, text) ? ZqCsvValue(text).Int() : kAutoBattleLevelDefault;
}

int CGameParameterTable::GetAutoBattleInterval() const {
    std::string text;
    // Here too a present but non-numeric text gives 0, not 1000 ms.
    return GetParameter(kAutoBattleInterval, text) ? ZqCsvValue(text).Int() : kAutoBattleIntervalDefaultMs;
}
