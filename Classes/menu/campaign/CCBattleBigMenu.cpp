#include "menu/campaign/CCBattleBigMenu.h"

#include "foundation/StringUtil.h"
#include "foundation/tables/CGameTable.h"
#include "foundation/tables/CMapLevelTable.h"

std::vector<std::string> CCBattleBigMenu::StageIdsOf(const CMapLevelTable& chapter) {
    std::vector<std::string> ids;
    if (chapter.m_vecOnChangeScene.size() < 2) return ids;
    for (const std::string& number : SplitString(chapter.m_vecOnChangeScene[1], ';', true))
        ids.push_back(kStagePrefix + number);
    return ids;
}

const CMapLevelTable* CCBattleBigMenu::FindMapInfoToSmallId(const std::string& stageId) {
    for (const auto& entry : CGameTable::s_gameTable.m_MenuMapLevel.GetStrData()) {
        const auto* row = static_cast<const CMapLevelTable*>(entry.second);
        if (row->m_strBattleType != kChapterType) continue;
        for (const std::string& id : StageIdsOf(*row))
            if (id == stageId) return row;
    }
    return nullptr;
}

bool CCBattleBigMenu::IsMapInfoToLastSmallId(const std::string& stageId) {
    const CMapLevelTable* chapter = FindMapInfoToSmallId(stageId);
    if (!chapter) return false;
    const std::vector<std::string> ids = StageIdsOf(*chapter);
    return !ids.empty() && ids.back() == stageId;
}
