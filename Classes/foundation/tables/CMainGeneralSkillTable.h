// MainGeneralSkill: the passive skills of the main general.
#pragma once
#include <string>

#include "CResTable.h"

class CMainGeneralSkillTable : public CResTable {
public:
    ~CMainGeneralSkillTable() override = default;
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    std::string m_strID;
    std::string m_strValue;
    std::string m_strParam;
    std::string m_strPassivitySkillIndex;
};
