// Stage: campaign and event stages.
#pragma once
#include <string>

#include "CResTable.h"

class CStageTable : public CResTable {
public:
    ~CStageTable() override = default;
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    std::string m_strID;
    std::string m_strStageMap;
    std::string m_strStageMusic;
    std::string m_strClearTarget;
    std::string m_strStarTarget;
    std::string m_strStageArray;
    std::string m_strGeneralID;
    std::string m_strDialogue;
    int m_nFinishRule = 0;
    int m_nStageType = 0;
    int m_nStageGuide = 0;
    int m_nReliveJump = 0;
    int m_nAutoAttackSpeed = 0;
};
