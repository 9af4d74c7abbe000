/*
 * Turns a map table row into the stage record the menus use, and takes the stage number out of a
 * stage id. That number is what the battle and sweep requests send in place of the id.
 */
#include "menu/campaign/SSmallMapLevInfo.h"

#include <cstdlib>

#include "foundation/StringUtil.h"
#include "foundation/tables/CGameTable.h"
#include "foundation/tables/CMapLevelTable.h"
#include "model/MapRecords.h"

SSmallMapLevInfo SSmallMapLevInfo::FromRow(const CMapLevelTable& row) {
    SSmallMapLevInfo info;
    info.m_strId = row.m_strID;
    info.m_strName = CGameTable::s_gameTable.FindLanguage(row.m_strSurname);
    info.m_strType = row.m_strBattleType;
    info.m_strUnlockId = row.m_strUnlock;
    info.m_nUnlockLevel = row.m_nUnlock;
    info.m_byLocked = 1;
    info.m_resPicture = row.m_resResources;
    // The second cell names the battle: a cell "12" gives "s12". A row with fewer than two cells
    // leaves the battle id empty.
    if (row.m_vecOnChangeScene.size() >= 2) info.m_strBattleId = kBattlePrefix + row.m_vecOnChangeScene[1];
    info.m_nGroup = row.m_nGroup;
    info.m_nActionPonit = row.m_nActionPonit;
    info.m_strWinReward[0] = row.m_strWinReward;
    info.m_strWinReward[1] = row.m_strWinRewardNum;
    info.m_vecCondition = row.m_vecCondition;
    info.m_vecSoldierType = row.m_vecSoldierType;
    info.m_strGetDrop = row.m_strGetDrop;
    info.m_nBossType = row.m_nStageBossType;
    info.m_resTypeIcon = row.m_resSmallTypeIcon;
    return info;
}

int SSmallMapLevInfo::StageNumber(const std::string& stageId) {
    const std::string prefix = SUserSmallMapInfo::kIdPrefix;
    // An id shorter than the prefix also fails this comparison and gives 0. The prefix followed by
    // "12" gives 12, and the prefix alone gives 0.
    if (stageId.compare(0, prefix.size(), prefix) != 0) return 0;
    return std::atoi(stageId.c_str() + prefix.size());
}
