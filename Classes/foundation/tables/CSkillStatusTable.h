// Status: the statuses that skills lay; every cell stays text.
#pragma once
#include <string>

#include "CResTable.h"
#include "foundation/TableText.h"

// Rows and the table share this class; a row is reached through Find, or through FindRow with this
// type. The text fields view the text the loading table keeps, so they must not be used after that
// table is gone.
class CSkillStatusTable : public CResTable {
public:
    ~CSkillStatusTable() override = default;
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    TableText m_strID;
    TableText m_strActType;
    TableText m_strActCondition;
    TableText m_strInterval;
    TableText m_strActRate;
    TableText m_strType;
    TableText m_strValue;
    TableText m_strAnimationDur;
    TableText m_strStatusIndex;
    TableText m_strStatusRate;
    TableText m_strStatusTime;
    TableText m_strFullScrAniRes;
};
