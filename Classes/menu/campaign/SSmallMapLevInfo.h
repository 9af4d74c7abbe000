// The client record of one campaign stage, built from a "StageSmall" (or "StageHero") MenuMapLevel row.
#pragma once
#include <string>
#include <vector>

#include "menu/campaign/SMapLevInfo.h"

class CMapLevelTable;

struct SSmallMapLevInfo : SMapLevInfo {
    static constexpr const char* kBattlePrefix = "s";

    std::string m_strBattleId;  // the Stage table row the battle loads
    int m_nGroup = 0;
    int m_nActionPonit = 0;         // power cost
    std::string m_strWinReward[2];  // experience, gold
    std::vector<std::string> m_vecCondition;
    std::vector<int> m_vecSoldierType;
    std::string m_strGetDrop;
    int m_nBossType = 0;
    SMenuResources m_resTypeIcon;

    // The record of a row; the name is the language text of its Surname.
    static SSmallMapLevInfo FromRow(const CMapLevelTable& row);
    // The stage number of a "StageSmall" id (0 for another id).
    static int StageNumber(const std::string& stageId);
};
