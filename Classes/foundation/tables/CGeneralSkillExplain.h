// GeneralSkillExplain: skill explanation texts.
#pragma once
#include <string>

#include "CResTable.h"
#include "foundation/TableText.h"

// One class serves as both the table and its rows: LoadLine, called on the table, makes further
// objects of it.
class CGeneralSkillExplain : public CResTable {
public:
    ~CGeneralSkillExplain() override = default;
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    TableText m_strID;
    TableText m_strExplain;
    TableText m_strBase;
    TableText m_strUp;
};
