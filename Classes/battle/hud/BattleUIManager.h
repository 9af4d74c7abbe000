// The battle's head-up display and the owner of every battle frame: the battle's game layers, the background
// and frame pictures, the win-condition panel, the begin banner, the HP bottle, the five skill slots, the
// pause and auto buttons, and the pause, exit, failure, win and no-revive frames. Each frame it decides what
// the player side's death brings, opens the win frame once the stage is passed and keeps the HP bottle in
// step.
#pragma once
#include <cstdint>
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
    // The combo counter, once InitNumberUI made it (nothing in the battle does: null).
    EnemyNumberCombo* GetEnemyNumberCombo() const { return m_pNumberCombo; }
    static constexpr float kComboX = 0.77f, kComboY = 0.5f;  // of the window
    static constexpr float kComboCellW = 24, kComboCellH = 26;
    // Makes the combo counter on the frame layer (once).
    void InitNumberUI();
    // Outlines the touch rectangles of the first two skill buttons and of the frames' panels.
    void Draw() const;

    // The HP effect plays once more (after each revive).
    void ResetPlayerBloodPadding();
    // A battle general's skill countdown changed: the frame flashes.
    void SetFlashInfo();
    // The tutorial overlay of the scripted first battles (a battle with a tutorial phase). Tutorial picture
    // states: waiting for the wave, the highlight steps, ready for the picture, a picture sliding in, shown
    // and sliding out (one, two, three, and the pair of phase 5), idle.
    static constexpr int16_t kNewPlayerWaiting = 0;
    static constexpr int16_t kNewPlayerStep1 = 1;
    static constexpr int16_t kNewPlayerStep2 = 2;
    static constexpr int16_t kNewPlayerStep3 = 3;
    static constexpr int16_t kNewPlayerStep4 = 4;
    static constexpr int16_t kNewPlayerReady = 20;
    static constexpr int16_t kPicOneIn = 100, kPicOneShown = 101, kPicOneOut = 102;
    static constexpr int16_t kPicTwoIn = 300, kPicTwoShown = 301, kPicTwoOut = 302;
    static constexpr int16_t kPicThreeIn = 400, kPicThreeShown = 401, kPicThreeOut = 402;
    static constexpr int16_t kPairOneIn = 501, kPairOneShown = 502, kPairSwap = 503, kPairTwoShown = 504,
                             kPairTwoOut = 505;
    static constexpr int16_t kNewPlayerIdle = 9999;
    static constexpr int kBlinkMs = 333;  // highlight groups blink at this pace

    // Picture one again (the pause button in a battle with a tutorial phase), only while idle.
    void SetPicOne();
    // Pictures two (an enemy's attack is near) and three (a skill is first ready): once per battle, while
    // idle.
    void SetPicTwo();
    void SetPicThree();
    // The touch catcher's release: the HUD of the running battle takes the tap.
    static void NewPlayerTouchEnd(engine::Touch* touch, void* data);
    void NewPlayerTouchEndLogic();
    int16_t GetNewPlayerState() const { return m_sNewPlayerState; }
    CCAnimeEx* GetPicOne() const { return m_pPicOne; }
    CCAnimeEx* GetPicTwo() const { return m_pPicTwo; }
    CCAnimeEx* GetPicThree() const { return m_pPicThree; }
    CCAnimeTouch* GetNewPlayerCatcher() const { return m_pNewPlayerCatcher; }
    // Group 0 holds the catcher; later groups the highlight pictures, the last one blinking.
    const std::vector<std::vector<CCAnimeEx*>>& GetNewPlayerGroups() const { return m_vecNewPlayerGroups; }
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
    void InitNewPlayer();
    void RunNewPlayer();
    bool IsWaveEntered() const;
    static void PauseBattle();
    static void ResumeBattle();
    // A tutorial picture just outside the right edge of the window; null (logged) when it cannot be made.
    CCAnimeEx* CreateNewPlayerPic(const std::string& frame);
    struct SNewPlayerFrame {
        const char* frame;
        float x, y;
        bool flipY = false;
    };
    // The highlight pictures that the tap in a highlight step shows.
    std::vector<SNewPlayerFrame> NewPlayerFrames(int16_t step) const;
    void AddNewPlayerGroup(const std::vector<SNewPlayerFrame>& frames);
    static const char* PicOneName(int phase);
    void StartPicOne();
    // Picture one (with the phase-5 pair) starts sliding in; false (logged) when there is nothing to show.
    bool ShowPicOne();
    void EndNewPlayerPic();
    // Picture two or three: once per battle, only while idle.
    void StartLaterPic(bool& shown, CCAnimeEx*& pic, const char* frame, int16_t in);
    static float SlideStep();
    // One step of a slide; true once the picture has arrived (a missing picture has).
    static bool SlideIn(CCAnimeEx* pic);
    static bool SlideOut(CCAnimeEx* pic);
    void RunPicLogicBegin(CCAnimeEx* pic, int16_t next);
    void RunPicLogicEnd(CCAnimeEx*& pic);
    void RunPicLogicGoOn12(CCAnimeEx* one, CCAnimeEx* two, int16_t next);
    void RunPicLogicEnd12(CCAnimeEx*& one, CCAnimeEx*& two);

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
    EnemyNumberCombo* m_pNumberCombo = nullptr;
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
    std::string m_strPicOneName;
    CCAnimeEx* m_pPicOne = nullptr;
    CCAnimeEx* m_pPicTwo = nullptr;
    CCAnimeEx* m_pPicThree = nullptr;
    std::vector<std::vector<CCAnimeEx*>> m_vecNewPlayerGroups;  // owned nodes
    CCAnimeTouch* m_pNewPlayerCatcher = nullptr;                // the node of group 0
    uint64_t m_ullNewPlayerTick = 0;
    int16_t m_sNewPlayerState = kNewPlayerWaiting;
    bool m_bNewPlayerBlink = false;
    bool m_bPicTwoShown = false;
    bool m_bPicThreeShown = false;
};
