// Stage: campaign and event stages.
#pragma once
#include <string>

#include "CResTable.h"
#include "foundation/TableText.h"

// Table and row in one class. The integers start at zero, and the text fields view the loaded
// text, so a row's texts are usable only while its table exists.
class CStageTable : public CResTable {
public:
    ~CStageTable() override = default;
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    TableText m_strID;
    TableText m_strStageMap;
    TableText m_strStageMusic;
    TableText m_strClearTarget;
    TableText m_strStarTarget;
    TableText m_strStageArray;
    TableText m_strGeneralID;
    TableText m_strDialogue;
    int m_nFinishRule = 0;
    int m_nStageType = 0;
    int m_nStageGuide = 0;
    int m_nReliveJump = 0;
    int m_nAutoAttackSpeed = 0;
};
