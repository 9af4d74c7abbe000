// The battle's head-up display and the owner of every battle frame; it also plays the battle's intro.
#pragma once
#include <vector>

#include "engine/Geometry.h"

class CAnimationTable;
class CCBattleFailedNoReliveFrame;
class CCBattleWinCondition;
class CCMaskAnime;
class CCConnectFrame;
class CCGameLayer;
class CCWarnPanel;
class CGeneralTable;
class CMainGeneralSkillTable;
class CSkillStatusTable;
class CSkillTable;
class EnemyManager;
class StageManager;
struct SUserGeneralInfo;

class BattleUIManager {
public:
    static constexpr int kTopLayerPriority = 3000;  // tutorial, connection frame and warning panel
    static constexpr int kFrameLayerPriority = 5500;
    static constexpr int kSkillBackLayerPriority = 4000;    // the enemies' attack effects on the player
    static constexpr int kSkillMiddleLayerPriority = 6100;  // skill buttons, heal balls

    BattleUIManager() = default;
    virtual ~BattleUIManager();
    BattleUIManager(const BattleUIManager&) = delete;
    BattleUIManager& operator=(const BattleUIManager&) = delete;

    // Builds the display; the warning panel it creates goes into *warnPanel (the battle manager owns it).
    int Init(StageManager* stage, CCConnectFrame* connectFrame, CCWarnPanel** warnPanel);
    void Run() {}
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
    CCBattleFailedNoReliveFrame* GetBattleFailedNoReliveFrame() const { return m_pFailedNoReliveFrame; }
    // The win-condition panel; null until the display has one.
    CCBattleWinCondition* GetBattleWinCondition() const { return m_pWinCondition; }
    CCGameLayer* GetSkillBackLayer() const;
    // Where effects on the player's HP appear.
    engine::Point GetDispelNumberPos() const { return m_dispelNumberPos; }
    void SetDispelNumberPos(const engine::Point& p) { m_dispelNumberPos = p; }
    // The tutorial's second hint picture: an enemy's first attack is two seconds away.
    void SetPicTwo() { m_bPicTwoAsked = true; }
    bool IsPicTwoAsked() const { return m_bPicTwoAsked; }
    // The tutorial's third hint picture: a general's skill charge has just filled.
    void SetPicThree() { m_bPicThreeAsked = true; }
    bool IsPicThreeAsked() const { return m_bPicThreeAsked; }
    // The skill area flashes: a general's charge changed.
    void SetFlashInfo() { ++m_nSkillFlashes; }
    int GetSkillFlashes() const { return m_nSkillFlashes; }
    // The stage's own generals replacing the team (empty: the team of the player record plays).
    const std::vector<SUserGeneralInfo*>& GetGeneralInfo() const { return m_vecGeneralInfo; }
    // The HP bottle; null while the display has none.
    CCMaskAnime* GetBloodBar() const { return m_pBloodBar; }
    CCGameLayer* GetSkillMiddleLayer() const;
    // After a heal or a revive: the HP bottle's effect restarts; nothing to restart without a bottle.
    void ResetPlayerBloodPadding() {}

private:
    // What the skill slots give the player side: the main general's passive skills and the team's
    // defence.
    void InitPlayerSide();

    StageManager* m_pStageManager = nullptr;
    EnemyManager* m_pEnemyManager = nullptr;
    CGeneralTable* m_pGeneralTable = nullptr;
    CSkillTable* m_pSkillTable = nullptr;
    CSkillStatusTable* m_pStatusTable = nullptr;
    CMainGeneralSkillTable* m_pMainSkillTable = nullptr;
    CAnimationTable* m_pAnimationTable = nullptr;
    CCBattleFailedNoReliveFrame* m_pFailedNoReliveFrame = nullptr;
    CCBattleWinCondition* m_pWinCondition = nullptr;
    engine::Point m_dispelNumberPos;
    bool m_bPicTwoAsked = false;
    bool m_bPicThreeAsked = false;
    int m_nSkillFlashes = 0;
    std::vector<SUserGeneralInfo*> m_vecGeneralInfo;
    CCMaskAnime* m_pBloodBar = nullptr;
};
