// The campaign chapter map, registered under "BATTLE_BIG": one card per chapter ("StageBig" row of the map
// table) in the manager's shared list, with its name, stars won of the chapter's maximum, a star-reward box,
// a lock cover with the level it needs, a "new" mark while one of its stages has no grade, and the icon and
// countdown of an event on the chapter. A chapter is listed once the player's stage progress reaches its
// unlock stage, and opens its stage list once the level is reached too. The box opens the chapter reward
// card, whose claim button asks for the reward (command 58). The event map derives from this class.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/tables/SMenuResources.h"
#include "menu/CCGameMenu.h"
#include "menu/boxes/CCMenuWarnings.h"
#include "menu/campaign/SBigMapLevInfo.h"

class CAnimationTable;
class CCBigStageReward;
class CCLabelAtlasNDM;
class CCMenuAnime;
class CCPaperStageButton;
class CMapLevelTable;
class UITable;

class CCBattleBigMenu : public CCGameMenu {
public:
    static constexpr const char* kMenuId = "BATTLE_BIG";
    static constexpr const char* kChapterType = "StageBig";
    static constexpr const char* kStagePrefix = "StageSmall";
    static constexpr int kNoGrade = 255;
    static constexpr uint16_t kCmdBigMapReward = 58;
    static constexpr uint8_t kRewardOk = 1, kRewardStars = 2, kRewardTaken = 3;
    // A reward claim whose answer is lost refreshes the base, bag and map sections and shows the map again.
    static constexpr uint32_t kRewardRefreshMask = 0xF0FF;
    static constexpr int kEventKinds = 3;
    static constexpr int kNoEvent = -1;
    static constexpr float kFrameSeconds = 0.05f;
    // What a chapter's reward box shows.
    enum EBox { kBoxShut = 0, kBoxJump = 1, kBoxEmpty = 2 };

    static const SStatusWarning kStarNotEnough, kRewardGot;

    static CCBattleBigMenu* create(MenuManger* manager);
    CCBattleBigMenu();
    ~CCBattleBigMenu() override;
    void Init(MenuManger* manager);

    void FixedUpdate() override;
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnSelect(void* sender) override;
    void OnDrawRect() override {}
    void OnEnded(void* sender, std::string targetId) override;
    void OnRecvPacket(SocketPacket* packet) override;

    virtual void OnShow();
    virtual void OnHide();
    virtual void InitMapPaperStage();
    virtual void CheckAddMapLevel(bool initial);
    virtual void SendUpdateMapInfo() {}
    virtual void RecvUpdateMapInfo(SocketPacket* packet) {}
    void ShowMapLevel();

    // The chapter reward (command 58) of the pending claim id, and its answer.
    void SendGetBigMapReward();
    void RecvGetBigMapReward(SocketPacket* packet);
    // The success flash at the window centre, with its sound.
    void RunGetSuccedd();
    // The star text and the reward box of one chapter, from the player record.
    void ResetBigStageInfo(const std::string& id);
    // Starts or ends the chapter's event from the clock and the player's event definitions.
    void CheckEventMapInfo(SBigMapLevInfo& chapter);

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
    CCPaperStageButton* FindStageButton(const std::string& id) { return FindStageButton(FindMapInfo(id)); }
    // The chapter whose reward-box touch area ("LookButton_Default") the button is.
    SBigMapLevInfo* FindLevInfo(const void* button);
    // The lowest grade the player holds among the chapter's stages (0 for a stage without a record).
    static int CheckBigEvaluate(const SBigMapLevInfo& chapter);

    const std::string& GetSelectId() const { return m_strSelectId; }
    void SetSelectId(const std::string& chapterId) { m_strSelectId = chapterId; }
    const std::string& GetRewardId() const { return m_strRewardId; }
    bool IsRefresh() const { return m_bRefresh; }
    int GetBoxState(const SBigMapLevInfo* chapter) const;
    CCBigStageReward* GetRewardPopup() const { return m_pReward; }
    CCMenuWarnings& Warnings() { return m_warnings; }
    UITable* GetTable() const { return m_pTable; }
    CCMenuAnime* GetFlash() const { return m_pFlash; }
    CCLabelAtlasNDM* GetStageCount() const { return m_pStageCount; }
    // Whether the card is in the menu's list already.
    bool IsListed(const CCPaperStageButton* card) const;
    // The fade-in of a card's "New" mark and the looping "NewStageArrow" and "NewStageFlash" marks on its
    // "Evaluate" and "EvaluateFlash" parts (a chapter or stage not yet graded).
    static void RunNewMarks(CCPaperStageButton* card);

protected:
    // The card of a chapter row on the list layer, parked out of sight; null without the layer.
    CCPaperStageButton* MakeCard(const SBigMapLevInfo& chapter, const CMapLevelTable& row,
                                 const char* ownerId, const char* frame);
    void ShowCard(SBigMapLevInfo& chapter, CCPaperStageButton* card);
    void ShowBox(const SBigMapLevInfo& chapter, CCPaperStageButton* card);
    std::string StarText(const SBigMapLevInfo& chapter) const;

    std::vector<std::unique_ptr<SBigMapLevInfo>> m_vecChapter;
    std::map<const SBigMapLevInfo*, CCPaperStageButton*> m_mapCard;  // owned cards
    std::map<const SBigMapLevInfo*, int> m_mapBox;                   // EBox of each chapter's box
    SMenuResources m_resEventIcon[kEventKinds];
    int m_nStageProgress = 0;
    std::string m_strSelectId;                 // the selected chapter
    std::string m_strRewardId;                 // the chapter of the pending reward claim
    bool m_bRefresh = false;                   // set by the event map: moving in asks the server first
    UITable* m_pTable = nullptr;               // owned
    CCMenuAnime* m_pPaper = nullptr;           // owned, with the chapter count
    CCLabelAtlasNDM* m_pStageCount = nullptr;  // a keyed child of the panel
    CCBigStageReward* m_pReward = nullptr;     // owned
    CCMenuAnime* m_pFlash = nullptr;           // owned
    CCMenuWarnings m_warnings{this};
};

// The frame names of an Animation row: its script name + i + ".png" for i from 1 to its frame count.
std::vector<std::string> AnalyseAnimes(const CAnimationTable& row);
