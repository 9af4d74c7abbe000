// The battle core: builds every battle component in a fixed order, drives them once per rendered frame in a
// fixed order, measures the real frame rate so that all battle timers run in nominal frames, keeps the
// battle's game layers by touch priority, and carries the statics the whole battle code reads.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "battle/BattleCheck.h"
#include "battle/BattleInfo.h"
#include "battle/StageManager.h"
#include "battle/board/DispelManager.h"
#include "battle/hud/BattleDialogueManager.h"
#include "battle/hud/BattleUIManager.h"
#include "battle/hud/boxes/CCConnectFrame.h"

class CAnimationTable;
class CCGameLayer;
class CCWarnPanel;
class CEnemyModelTable;
class CEnemyTable;
class CGameParameterTable;
class CGeneralTable;
class CLanguageTable;
class CMainGeneralSkillTable;
class CSkillStatusTable;
class CSkillTable;
class CSoidierTable;
class CStageTable;
class PlayerInfo;
class SocketPacket;

namespace battle_seam {
// Tests only: called with the name of each step of Init and Run as the manager takes it; nullptr: none.
using TraceFn = void (*)(const char* step);
void SetTrace(TraceFn fn);
}  // namespace battle_seam

// Three numbers of a GameParameter row, "a|b|c".
struct BattleParameter {
    float a = 0, b = 0, c = 0;
};

class BattleManager {
public:
    // s_stateAnime: the battle's intro.
    static constexpr uint16_t kIntroOver = 0;
    static constexpr uint16_t kIntroNotStarted = 1;
    static constexpr uint16_t kIntroRunning = 2;
    // s_statePause: what a pause stops (battle logic is the player side with its skills, stage, enemies,
    // board and battle time).
    static constexpr int16_t kPauseNone = 0;        // everything runs
    static constexpr int16_t kPauseAll = 1;         // only the HUD runs
    static constexpr int16_t kPausePlayerOnly = 2;  // the player side (without battle time), dialogues, HUD
    static constexpr int16_t kPauseHud = 3;         // only the dialogues run
    static constexpr int kRateWindowMs = 1000;      // one frame-rate sample per second
    static constexpr int kRateSamples = 8;
    static constexpr uint16_t kCommandRelive = 34;
    static constexpr uint16_t kCommandPremiumPush = 72;
    static constexpr uint64_t kReliveTimeOutMs = 30000;

    // The live manager (set by the scene before Init); the player side; intro and pause modes; the flags the
    // frames set to leave; the tutorial stage id (empty in every other battle); the battle's game layers by
    // touch priority; the stage's tutorial phase; the statistics line; the frame-rate ring.
    static BattleManager* s_pBattleManager;
    static PlayerInfo* s_pPlayerInfo;
    static uint16_t s_stateAnime;
    static int16_t s_statePause;
    static bool s_bChangeScene;
    static bool s_bSuccessStage;
    static std::string s_stageID;
    static std::map<int, CCGameLayer*> s_mapLayer;
    static int16_t s_newPlayerState;
    static BattleInfo s_battleInfo;
    static std::vector<int> s_vecTick;
    static int s_vecIndex;

    BattleManager() = default;
    virtual ~BattleManager();
    BattleManager(const BattleManager&) = delete;
    BattleManager& operator=(const BattleManager&) = delete;

    // Builds the battle. False when the stage cannot be played (logged with the stage id); the scene then
    // leaves at once.
    bool Init();
    void Run();
    void Draw() {}

    // The registered game layer of the priority, created and registered on first use (null when that fails).
    static CCGameLayer* create(int priority, void* scene);
    static void ClearMapLayer();
    static void AnimesPause();
    static void AnimesGoOn();
    static void AnimesPauseLayer(CCGameLayer* layer);

    // Measured over nominal rate; x scaled to nominal frames: x * nominal / measured, between x and 60x.
    static float GetRateFPS();
    static float GetSpeedOfRateFPS(float x);
    // The frame-rate sampler from scratch: an empty window from now and every ring slot at `fps`.
    static void ResetRateSampler(float fps);
    // The sampler on a ring of the caller's, for a scene that measures its rate the way the battle does:
    // the reset above, and one frame (counted; once a window is over, its count goes into the ring and the
    // measured rate becomes the ring's average, within 1 .. nominal).
    static void ResetRateRing(std::vector<int>& ring, int& index, float fps);
    static void SampleRate(std::vector<int>& ring, int& index);
    // Every static of the battle back to its state before any battle; BattleManager::s_stageID is kept.
    static void ResetStatics();

    void SetAuto(int intervalMs);
    int IsAuto() const { return m_stageManager.GetAuto(); }
    int GetReliveCount() const { return m_nReliveCount; }
    const BattleParameter& GetAttPlayerPara() const { return m_attPlayerPara; }
    const BattleParameter& GetAttEnemyPara() const { return m_attEnemyPara; }
    void InitTable();
    void InitBattlePara();

    // Received packets of the battle (the logic client's callback), and the revive answer's time-out.
    static void RunRecvLogic(SocketPacket* packet, void* owner);
    void RecvAllPack(SocketPacket* packet);
    // While a revive answer is awaited: the connection frame's animation, and after kReliveTimeOutMs the
    // connection is closed and the warning asks to try again.
    void SendTimeOutLogic();
    // The revive request (command 34) of the failure frame.
    void SendRelivePack();

    BattleCheck* GetBattleCheck() { return &m_battleCheck; }
    StageManager* GetStageManager() { return &m_stageManager; }
    DispelManager* GetDispelManager() { return &m_dispelManager; }
    BattleUIManager* GetBattleUIManager() { return &m_battleUIManager; }
    BattleDialogueManager* GetBattleDialogueManager() { return &m_battleDialogueManager; }
    CCConnectFrame* GetConnectFrame() { return &m_connectFrame; }
    CCWarnPanel* GetWarnPanel() const { return m_pWarnPanel; }
    // Revive request state: 1 while an answer is awaited; the tick of the first request since the last
    // answer (0: none), which every repeat carries.
    int GetReliveWaiting() const { return m_nWaiting; }
    uint64_t GetFirstReliveTick() const { return m_ullFirstReliveTick; }
    // The stage this battle plays: the tutorial stage, else the one the stage menu chose.
    const std::string& GetStageId() const { return m_strStageId; }

private:
    static void RunRateSampler();
    void RecvRelive(SocketPacket* packet);
    void ShowWarning(const char* text);
    static bool ReadParameter(const CGameParameterTable& table, const char* key, BattleParameter& out);

    BattleCheck m_battleCheck;
    BattleParameter m_attEnemyPara;
    BattleParameter m_attPlayerPara;
    CCConnectFrame m_connectFrame;
    CCWarnPanel* m_pWarnPanel = nullptr;
    uint64_t m_ullFirstReliveTick = 0;
    uint64_t m_ullSendTick = 0;
    int m_nWaiting = 0;
    int m_nReliveCount = 0;
    CAnimationTable* m_pAnimationTable = nullptr;
    CLanguageTable* m_pLanguageTable = nullptr;
    CSoidierTable* m_pSoldierTable = nullptr;
    CStageTable* m_pStageTable = nullptr;
    CEnemyTable* m_pEnemyTable = nullptr;
    CEnemyModelTable* m_pEnemyModelTable = nullptr;
    CGeneralTable* m_pGeneralTable = nullptr;
    CSkillTable* m_pSkillTable = nullptr;
    CSkillStatusTable* m_pStatusTable = nullptr;
    CMainGeneralSkillTable* m_pMainGeneralSkillTable = nullptr;
    DispelManager m_dispelManager;
    StageManager m_stageManager;
    BattleUIManager m_battleUIManager;
    BattleDialogueManager m_battleDialogueManager;
    std::string m_strStageId;
};
