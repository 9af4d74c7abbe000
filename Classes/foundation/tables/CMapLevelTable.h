// MenuMapLevel: the stages of the campaign maps.
#pragma once
#include <string>
#include <vector>

#include "CResTable.h"
#include "foundation/TableText.h"
#include "SMenuResources.h"

class CMapLevelTable : public CResTable {
public:
    ~CMapLevelTable() override = default;
    // Drops a row whose "OnChangeScene" is not two pieces; an "Unlock" that is not is logged for the first
    // stages of a map and read as empty.
    void LoadLine(const ZqCsvLine& line, const std::string& key) override;

    TableText m_strID;
    TableText m_strBattleType;  // "StageBig", "StageSmall" and others
    TableText m_strSurname;
    SMenuResources m_resResources;
    SMenuResources m_resTitleRes;
    SMenuResources m_resSmallTypeIcon;
    std::vector<std::string> m_vecOnChangeScene;  // exactly two pieces
    std::string m_strUnlock;                      // "Unlock": the first piece
    int m_nUnlock = 0;                            // "Unlock": the second piece
    int m_nStageLevel = 0;
    int m_nGroup = 0;
    int m_nActionPonit = 0;
    int m_nStageBossType = 0;
    std::string m_strWinReward;     // "WinReward": the first piece
    std::string m_strWinRewardNum;  // "WinReward": the second piece
    std::vector<std::string> m_vecCondition;
    std::vector<int> m_vecSoldierType;
    int m_nMaxStar = 0;
    TableText m_strGetDrop;
    std::vector<std::string> m_vecStarReward;
};
