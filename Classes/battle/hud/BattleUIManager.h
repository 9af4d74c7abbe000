// The battle's head-up display and the owner of every battle frame: the battle's game layers, the background
// and frame pictures, the win-condition panel, the begin banner, the HP bottle, the five skill slots, the
// pause and auto buttons, and the pause, exit, failure, win and no-revive frames. Each frame it decides what
// the player side's death brings, opens the win frame once the stage is passed and keeps the HP bottle in
// step.
#pragma once
#include <string>
#include <vector>

#include "CCBattleWinCondition.h"
#include "engine/Geometry.h"

class CAnimationTable;
class CBattleVeil;
class CCAnimeEx;
class CCAnimeTouch;
class CCBattleButtonAuto;
class CCBattleSkill;
class CCBattleExitFrame;
class CCBattleFailedFrameEx;
class CCBattleFailedNoReliveFrame;
class CCBattleJumpGuide;
class CCBattlePause;
class CCBattlePauseFrame;
class CCBattleWinFrame;
class CCConnectFrame;
class CCGameLayer;
class CCLabelAtlasNumber;
class CCMaskAnime;
class CCWarnPanel;
class CGeneralTable;
class CMainGeneralSkillTable;
class CSkillStatusTable;
class CSkillTable;
class CStageTable;
class EnemyManager;
class EnemyNumberCombo;
class StageManager;
struct SUserGeneralInfo;
namespace engine {
class Touch;
}

class BattleUIManager {
public:
    static constexpr int kTopLayerPriority = 3000;  // tutorial, skip button, lock word, connection, warnings
    static constexpr int kSkillBackLayerPriority = 4000;  // win flag, victory panel, fireworks, enemy effects
    static constexpr int kFrameLayerPriority = 5500;      // condition panel, banner, buttons, frames
    static constexpr int kGeneralLayerPriority = 5700;    // battle general pictures
    static constexpr int kUpFrameLayerPriority = 6000;    // upper frame and its flash
    static constexpr int kBloodLayerPriority = 6050;      // HP bottle, water, HP number
    static constexpr int kSkillMiddleLayerPriority = 6100;  // skill buttons and the HP effect
    static constexpr int kDownFrameLayerPriority = 6200;
    static constexpr int kSpareLayerPriority = 6500;
    static constexpr int kBackLayerPriority = 10000;  // background picture
    static constexpr int kSlots = 5;

    BattleUIManager() = default;
    virtual ~BattleUIManager();
    BattleUIManager(const BattleUIManager&) = delete;
    BattleUIManager& operator=(const BattleUIManager&) = delete;

    // Builds the display; the warning panel it creates goes into *warnPanel (the battle manager owns it).
    // 0 when the tables lack a row the display needs (logged): the battle cannot be played.
    int Init(StageManager* stage, CCConnectFrame* connectFrame, CCWarnPanel** warnPanel);
    void Run();
    // Each frame while the intro is on: ends it (BattleManager::s_stateAnime 0) once the banner is done.
    void RunStateAnime();

    void SetGeneralTable(CGeneralTable* t) { m_pGeneralTable = t; }
    void SetSkillTable(CSkillTable* t) { m_pSkillTable = t; }
    void SetSkillStatusTable(CSkillStatusTable* t) { m_pStatusTable = t; }
    void SetMainSkillTable(CMainGeneralSkillTable* t) { m_pMainSkillTable = t; }
    void SetAnimationTable(CAnimationTable* t) { m_pAnimationTable = t; }
    StageManager* GetStageManager() const { return m_pStageManager; }
    EnemyManager* GetEnemyManager() const { return m_pEnemyManager; }
    void SetEnemyManager(EnemyManager* m) { m_pEnemyManager = m; }

    CCGameLayer* GetSkillBackLayer() const;
    CCGameLayer* GetSkillMiddleLayer() const;
    CCBattleFailedFrameEx* GetBattleFailedFrame() const { return m_pFailedFrame; }
    CCBattleFailedNoReliveFrame* GetBattleFailedNoReliveFrame() const { return m_pFailedNoReliveFrame; }
    CCBattleWinCondition* GetBattleWinCondition() { return &m_winCondition; }
    CCMaskAnime* GetBloodBar() const { return m_pBloodBar; }
    // Where effects on the player's HP appear.
    engine::Point GetDispelNumberPos() const { return m_dispelNumberPos; }
    void SetDispelNumberPos(const engine::Point& p) { m_dispelNumberPos = p; }
    // The stage's own generals replacing the team (empty: the team of the player record plays).
    const std::vector<SUserGeneralInfo*>& GetGeneralInfo() const { return m_vecGeneralInfo; }
    EnemyNumberCombo* GetEnemyNumberCombo() const { return nullptr; }

    // The HP effect plays once more (after each revive).
    void ResetPlayerBloodPadding();
    // A battle general's skill countdown changed: the frame flashes.
    void SetFlashInfo();
    // The tutorial's hint pictures.
    void SetPicOne() { m_bPicOneAsked = true; }
    void SetPicTwo() { m_bPicTwoAsked = true; }
    void SetPicThree() { m_bPicThreeAsked = true; }
    bool IsPicOneAsked() const { return m_bPicOneAsked; }
    bool IsPicTwoAsked() const { return m_bPicTwoAsked; }
    bool IsPicThreeAsked() const { return m_bPicThreeAsked; }
    static void DoNotTouch(engine::Touch*, void*) {}
    // The frame names of an Animation row: ScriptName + i + ".png" for i = 1 .. Animation.
    static std::vector<std::string> AnalyseAnimes(const CAnimationTable& row);
    void SetNewFramePause() {}

    // The parts, for the battle's frames and tests.
    CCBattlePauseFrame* GetPauseFrame() const;
    CCBattleExitFrame* GetExitFrame() const { return m_pExitFrame; }
    CCBattleWinFrame* GetWinFrame() const { return m_pWinFrame; }
    CCBattlePause* GetPauseButton() const { return m_pPauseButton; }
    CCBattleButtonAuto* GetAutoButton() const { return m_pAutoButton; }
    CCBattleJumpGuide* GetJumpGuide() const { return m_pJumpGuide; }
    CBattleVeil* GetStateAnime() const { return m_pStateAnime; }
    CCAnimeEx* GetFrameFlash() const { return m_pFrameFlash; }
    float GetFlashCountdown() const { return m_fFlashCountdown; }
    CCAnimeEx* GetBloodWater() const { return m_pBloodWater; }
    CCAnimeEx* GetHpEffect() const { return m_pHpEffect; }
    CCLabelAtlasNumber* GetHpNumber() const { return m_pHpNumber; }
    CCAnimeEx* GetBack() const { return m_pBack; }
    // The slot's skill button, null for an empty slot.
    CCBattleSkill* GetSkillButton(int slot) const;
    // The slot's General id, empty for an empty slot.
    const std::string& GetSlotGeneral(int slot) const;

    // The water sprite's scale at an HP ratio (already at most 1).
    static float WaterScale(float ratio);
    // "GeneralID" items of exactly three ";" parts (general id, level, skill level); others are logged.
    struct SDefaultGeneral {
        std::string id;
        int level = 0;
        int skillLevel = 0;
    };
    static std::vector<SDefaultGeneral> ParseGeneralID(const std::string& cell);

private:
    bool InitLayers();
    void InitBack();
    void InitStateAnime();
    void InitBattleFrame();
    bool InitPlayerBar();
    void InitSkill();
    void InitDefaultGeneral();
    void InitGeneral(int slot, const SUserGeneralInfo* general, int skillLevel, float x, float y, bool main);
    bool InitButtons(const CStageTable* stage);
    void RunFlash();
    void RunDeath();
    void RunBlood();
    // A free revive: invincible for three seconds, HP from 0 plus the amount; the battle generals' skill
    // countdowns start again when asked.
    void Revive(float hp, bool restartSkills);
    const CAnimationTable* Animation(const char* id) const;

    engine::Point m_dispelNumberPos;
    StageManager* m_pStageManager = nullptr;
    EnemyManager* m_pEnemyManager = nullptr;
    CGeneralTable* m_pGeneralTable = nullptr;
    CSkillTable* m_pSkillTable = nullptr;
    CSkillStatusTable* m_pStatusTable = nullptr;
    CMainGeneralSkillTable* m_pMainSkillTable = nullptr;
    CAnimationTable* m_pAnimationTable = nullptr;
    CCGameLayer* m_pTopLayer = nullptr;
    CCGameLayer* m_pSkillBackLayer = nullptr;
    CCGameLayer* m_pFrameLayer = nullptr;
    CCGameLayer* m_pGeneralLayer = nullptr;
    CCGameLayer* m_pUpFrameLayer = nullptr;
    CCGameLayer* m_pBloodLayer = nullptr;
    CCGameLayer* m_pSkillMiddleLayer = nullptr;
    CCGameLayer* m_pDownFrameLayer = nullptr;
    CCGameLayer* m_pSpareLayer = nullptr;
    CCGameLayer* m_pBackLayer = nullptr;
    CCAnimeEx* m_pFrameUp = nullptr;
    CCAnimeEx* m_pFrameDown = nullptr;
    CCAnimeEx* m_pFrameFlash = nullptr;
    float m_fFlashCountdown = 0;
    CCMaskAnime* m_pBloodBar = nullptr;
    CCAnimeEx* m_pHpEffect = nullptr;
    CCAnimeEx* m_pBloodWater = nullptr;
    CCLabelAtlasNumber* m_pHpNumber = nullptr;
    CCBattleSkill* m_pSkillButton[kSlots] = {};
    std::string m_strSlotGeneral[kSlots];
    std::vector<SUserGeneralInfo*> m_vecGeneralInfo;  // owned entries (null for padding)
    CCAnimeEx* m_pBack = nullptr;
    CCAnimeEx* m_pBackTop = nullptr;
    CCAnimeTouch* m_pStateGray = nullptr;
    CBattleVeil* m_pStateAnime = nullptr;  // retained while shown
    CCBattleButtonAuto* m_pAutoButton = nullptr;
    CCBattleJumpGuide* m_pJumpGuide = nullptr;
    CCBattlePause* m_pPauseButton = nullptr;
    CCBattlePauseFrame* m_pPauseFrame = nullptr;
    CCBattleExitFrame* m_pExitFrame = nullptr;
    CCBattleFailedFrameEx* m_pFailedFrame = nullptr;
    CCBattleWinFrame* m_pWinFrame = nullptr;
    CCBattleFailedNoReliveFrame* m_pFailedNoReliveFrame = nullptr;
    CCBattleWinCondition m_winCondition;
    bool m_bPicOneAsked = false;
    bool m_bPicTwoAsked = false;
    bool m_bPicThreeAsked = false;
};
