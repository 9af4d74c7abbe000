// Skill: general skills; every cell stays text for the skill code to read.
#pragma once
#include <string>

#include "CResTable.h"

class CSkillTable : public CResTable {
public:
    ~CSkillTable() override = default;
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    std::string m_strID;
    std::string m_strTargetQuality;
    std::string m_strTargetType;
    std::string m_strTargetLevel;
    std::string m_strCount;
    std::string m_strAttCount;
    std::string m_strValue;
    std::string m_strSpecialMultiple;
    std::string m_strEffectCriRate;
    std::string m_strRectType;
    std::string m_strRectRate;
    std::string m_strType;
    std::string m_strAnimationResource;
    std::string m_strAnimationTime;
    std::string m_strStatusIndex;
    std::string m_strStatusRate;
    std::string m_strStatusTime;
    std::string m_strActType;
    std::string m_strStatusTarget;
    std::string m_strFullScrAniRes;
};
