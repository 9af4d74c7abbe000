// Status: the statuses that skills lay; every cell stays text.
#pragma once
#include <string>

#include "CResTable.h"

class CSkillStatusTable : public CResTable {
public:
    ~CSkillStatusTable() override = default;
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    std::string m_strID;
    std::string m_strActType;
    std::string m_strActCondition;
    std::string m_strInterval;
    std::string m_strActRate;
    std::string m_strType;
    std::string m_strValue;
    std::string m_strAnimationDur;
    std::string m_strStatusIndex;
    std::string m_strStatusRate;
    std::string m_strStatusTime;
    std::string m_strFullScrAniRes;
};
