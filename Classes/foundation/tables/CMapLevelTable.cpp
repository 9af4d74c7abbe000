/*
 * Turns a line into a stage row, splitting several cells at "|" on the way. OnChangeScene is
 * checked before the later cells are read, and a wrong size there ends the work on that line with
 * nothing added. A wrong size of Unlock only leaves defaults, and the row still goes to AddRow.
 */
#include "CMapLevelTable.h"

#include "foundation/QvoFileUtil.h"
#include "foundation/ZqCsvLine.h"
#include "engine/Log.h"

namespace {
constexpr size_t kPairSize = 2;
const char kStageBig[] = "StageBig";
const char kStageSmall[] = "StageSmall";
const char kFirstSmallStage[] = "StageSmall1";

// Gives an empty list for an empty cell, so a row without conditions has size 0 whatever SplitStr
// makes of an empty text.
std::vector<std::string> SplitUnlessEmpty(const std::string& cell) {
    return cell.empty() ? std::vector<std::string>() : QvoFileUtil::SplitStr(cell, "|");
}
}  // namespace

void CMapLevelTable::LoadLine(const ZqCsvLine& line, const std::string& key) {
    CMapLevelTable* row = new CMapLevelTable;
    row->m_strID = line.Text("ID");
    row->m_strBattleType = line.Text("BattleType");
    row->m_strSurname = line.Text("Surname");
    row->m_resResources = line["Resources"].Str();
    row->m_resTitleRes = line["TitleRes"].Str();
    row->m_resSmallTypeIcon = line["SmallTypeIcon"].Str();

    row->m_vecOnChangeScene = QvoFileUtil::SplitStr(line["OnChangeScene"].Str(), "|");
    if (row->m_vecOnChangeScene.size() != kPairSize) {
        engine::log("LoadCsv Error: file[%s] ID[%s] Field[OnChangeScene] size != 2", GetFileName().c_str(),
                    row->m_strID.c_str());
        // The table owns a row only once AddRow has it, so it is deleted here, after the log has
        // read its ID.
        delete row;
        return;
    }

    const std::vector<std::string> unlock = QvoFileUtil::SplitStr(line["Unlock"].Str(), "|");
    // For example, "A|5" gives "A" and 5, while "A" alone leaves an empty text and 0.
    if (unlock.size() == kPairSize) {
        row->m_strUnlock = unlock[0];
        row->m_nUnlock = ZqCsvValue(unlock[1]).Int();
    } else if (row->m_strBattleType == kStageBig ||
               (row->m_strBattleType == kStageSmall && row->m_strID == kFirstSmallStage)) {
        engine::log("LoadCsv Error: file[%s] ID[%s] Field[Unlock] size != 2", GetFileName().c_str(),
                    row->m_strID.c_str());
    }

    row->m_nStageLevel = line["StageLevel"].Int();
    row->m_nGroup = line["Group"].Int();
    row->m_nActionPonit = line["ActionPonit"].Int();
    row->m_nStageBossType = line["StageBossType"].Int();
    const std::vector<std::string> reward = QvoFileUtil::SplitStr(line["WinReward"].Str(), "|");
    row->m_strWinReward = reward[0];
    if (reward.size() > 1) row->m_strWinRewardNum = reward[1];
    row->m_vecCondition = SplitUnlessEmpty(line["Condition"].Str());
    const std::string& soldierType = line["SoldierType"].Str();
    if (!soldierType.empty()) QvoFileUtil::SplitStr(row->m_vecSoldierType, soldierType, "|");
    row->m_nMaxStar = line["MaxStar"].Int();
    row->m_strGetDrop = line.Text("GetDrop");
    row->m_vecStarReward = SplitUnlessEmpty(line["StarReward"].Str());
    AddRow(key, row);
}
