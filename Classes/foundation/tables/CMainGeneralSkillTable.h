// MainGeneralSkill: the passive skills of the main general.
#pragma once
#include <string>

#include "CResTable.h"
#include "foundation/TableText.h"

class CMainGeneralSkillTable : public CResTable {
public:
    ~CMainGeneralSkillTable() override = default;
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    TableText m_strID;
    TableText m_strValue;
    TableText m_strParam;
    TableText m_strPassivitySkillIndex;
};
