// The campaign chapter map, registered under "BATTLE_BIG". Its screen is not built yet: an empty menu that
// shows its id, with the look-ups that the return road after a battle uses.
#pragma once
#include <string>
#include <vector>

#include "menu/CCEmptyMenu.h"

class CMapLevelTable;

class CCBattleBigMenu : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "BATTLE_BIG";
    static constexpr const char* kChapterType = "StageBig";
    static constexpr const char* kStagePrefix = "StageSmall";

    static CCBattleBigMenu* create(MenuManger* manager) { return CreateEmpty<CCBattleBigMenu>(manager); }
    CCBattleBigMenu() : CCEmptyMenu(kMenuId, EIdRule::kOnCreate) {}

    // The stage ids of a chapter row: "StageSmall" + each number of the second piece of its OnChangeScene.
    static std::vector<std::string> StageIdsOf(const CMapLevelTable& chapter);
    // The chapter ("StageBig" row of the map table) whose stages hold the stage id, or null.
    static const CMapLevelTable* FindMapInfoToSmallId(const std::string& stageId);
    // True when such a chapter exists and the stage id is its last stage.
    static bool IsMapInfoToLastSmallId(const std::string& stageId);

    const std::string& GetSelectId() const { return m_strSelectId; }
    void SetSelectId(const std::string& chapterId) { m_strSelectId = chapterId; }

protected:
    explicit CCBattleBigMenu(const char* registryId) : CCEmptyMenu(registryId, EIdRule::kOnCreate) {}

private:
    std::string m_strSelectId;  // the selected chapter
};
