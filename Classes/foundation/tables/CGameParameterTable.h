// GameParameter: named tuning values.
#pragma once
#include <string>

#include "CResTable.h"
#include "foundation/TableText.h"

class CGameParameterTable : public CResTable {
public:
    static constexpr int kAutoBattleLevelDefault = 0;          // when the "AutoBattleLevel" row is missing
    static constexpr int kAutoBattleIntervalDefaultMs = 1000;  // when the "AutoBattleInterval" row is missing

    ~CGameParameterTable() override = default;
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    // The "Parameter" text of the key's row; false (text unchanged) when the row is missing.
    bool GetParameter(const std::string& key, std::string& out) const;
    int GetAutoBattleLevel() const;
    int GetAutoBattleInterval() const;

    TableText m_strID;
    TableText m_strParameter;
};
