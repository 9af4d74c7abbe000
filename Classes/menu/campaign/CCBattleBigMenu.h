// The campaign chapter map, registered under "BATTLE_BIG": one card per chapter ("StageBig" row of the map
// table) in the manager's shared list, with its name, stars won of the chapter's maximum, a lock cover with
// the level it needs, and a "new" mark while one of its stages has no grade. A chapter is listed once the
// player's stage progress reaches its unlock stage, and opens its stage list once the level is reached too.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "menu/CCGameMenu.h"
#include "menu/campaign/SBigMapLevInfo.h"

class CMapLevelTable;
class CCPaperStageButton;

class CCBattleBigMenu : public CCGameMenu {
public:
    static constexpr const char* kMenuId = "BATTLE_BIG";
    static constexpr const char* kChapterType = "StageBig";
    static constexpr const char* kStagePrefix = "StageSmall";
    static constexpr int kNoGrade = 255;

    static CCBattleBigMenu* create(MenuManger* manager);
    CCBattleBigMenu();
    ~CCBattleBigMenu() override;
    void Init(MenuManger* manager);

    void FixedUpdate() override {}
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnSelect(void* sender) override;
    void OnDrawRect() override {}

    virtual void OnShow();
    virtual void OnHide();
    virtual void InitMapPaperStage();
    virtual void CheckAddMapLevel(bool initial);
    void ShowMapLevel();

    // The stage ids of a chapter row: "StageSmall" + each number of the second piece of its OnChangeScene.
    static std::vector<std::string> StageIdsOf(const CMapLevelTable& chapter);
    // The chapter ("StageBig" row of the map table) whose stages hold the stage id, or null.
    static const CMapLevelTable* FindMapInfoToSmallId(const std::string& stageId);
    // True when such a chapter exists and the stage id is its last stage.
    static bool IsMapInfoToLastSmallId(const std::string& stageId);
    // The chapter record built from a row.
    static SBigMapLevInfo MakeChapter(const CMapLevelTable& row);

    // Look-ups; each null when none.
    SBigMapLevInfo* FindMapInfo(const void* card);
    SBigMapLevInfo* FindMapInfo(const std::string& id);
    SBigMapLevInfo* FindMapInfo(const char* id) { return FindMapInfo(std::string(id)); }
    SBigMapLevInfo* GetSelectMapInfo() { return FindMapInfo(m_strSelectId); }
    CCPaperStageButton* FindStageButton(const SBigMapLevInfo* chapter);
    // The lowest grade the player holds among the chapter's stages (0 for a stage without a record).
    static int CheckBigEvaluate(const SBigMapLevInfo& chapter);

    const std::string& GetSelectId() const { return m_strSelectId; }
    void SetSelectId(const std::string& chapterId) { m_strSelectId = chapterId; }

private:
    void ShowCard(SBigMapLevInfo& chapter, CCPaperStageButton* card);
    std::string StarText(const SBigMapLevInfo& chapter) const;

    std::vector<std::unique_ptr<SBigMapLevInfo>> m_vecChapter;
    std::map<const SBigMapLevInfo*, CCPaperStageButton*> m_mapCard;  // owned cards
    int m_nStageProgress = 0;
    std::string m_strSelectId;  // the selected chapter
};
