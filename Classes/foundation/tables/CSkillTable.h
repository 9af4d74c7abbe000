// Skill: general skills; every cell stays text for the skill code to read.
#pragma once
#include <string>

#include "CResTable.h"
#include "foundation/TableText.h"

// The same type describes the table and its rows, but LoadLine fills only the rows' fields.
// Counts, rates and times are text too, so code that reads them has to convert them and deal with
// an empty or malformed cell itself.
class CSkillTable : public CResTable {
public:
    ~CSkillTable() override = default;
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    TableText m_strID;
    TableText m_strTargetQuality;
    TableText m_strTargetType;
    TableText m_strTargetLevel;
    TableText m_strCount;
    TableText m_strAttCount;
    TableText m_strValue;
    TableText m_strSpecialMultiple;
    TableText m_strEffectCriRate;
    TableText m_strRectType;
    TableText m_strRectRate;
    TableText m_strType;
    TableText m_strAnimationResource;
    TableText m_strAnimationTime;
    TableText m_strStatusIndex;
    TableText m_strStatusRate;
    TableText m_strStatusTime;
    TableText m_strActType;
    TableText m_strStatusTarget;
    TableText m_strFullScrAniRes;
};
