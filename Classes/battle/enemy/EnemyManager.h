// The enemy side of one battle: reads the stage's wave file into waves of 4 x 7 cells, creates a wave's
// enemies half a grid row per frame, announces each new wave with a sliding banner (a boss wave with its own
// banner and the boss music), runs the living enemies with their attack effects and number pop-ups, brings a
// counted cell's enemy back after its respawn delay, and turns the stage's clear conditions, which it owns,
// into the verdict of each frame (won, or not yet with an immediate failure for an exceeded limit).
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "battle/enemy/EnemyMatrix.h"

class BattleUIManager;
class CAnimationTable;
class CCAnimeEx;
class CCGameLayer;
class CEnemyModelTable;
class CEnemyTable;
class EnemyInfo;
class EnemyNumber;
class StageManager;
class StateClearType;
class StateClearType1;
class StateClearType2;
class StateClearType3;
class StateClearType4;
class StateClearType5;
class StateClearTypeMax;
struct EnemyEffectInfo;

// One pending respawn.
struct EnemyRefreshInfo {
    std::string m_strID;  // the id the dead enemy had (for a random cell, the one drawn)
    unsigned m_unRow = 0, m_unColumn = 0;
    unsigned m_unSpanH = 1, m_unSpanV = 1;
    float m_fTimer = 0;  // nominal frames waited
    float m_fDelay = 0;  // nominal frames to wait
    int32_t m_nEnemyType = 0;
    bool m_bBoss = false;
    bool m_bLarge = false;  // made as a "d" block
};

class EnemyManager {
public:
    static constexpr int kVerdictWon = 1;
    static constexpr int kVerdictNotYet = -1;
    // Wave-logic answers.
    static constexpr int kWavesOver = 1;
    static constexpr int kLastWaveEnded = 0;
    static constexpr int kWavesGoOn = -1;
    // Banner states.
    static constexpr int16_t kBannerIdle = 0;
    static constexpr int16_t kBannerBoss = 1;
    static constexpr int16_t kBannerBossDone = 10;
    static constexpr int16_t kBannerSlideIn = 2;
    static constexpr int16_t kBannerHold = 11;
    static constexpr int16_t kBannerNextWave = 12;
    static constexpr int16_t kBannerSlideOut = 13;

    static constexpr int kEnemyLayerPriority = 8400;
    static constexpr int kEffectLayerPriority = 8200;
    static constexpr int kBannerLayerPriority = 5500;
    static constexpr const char* kPackIndex = "stageConfig.zpk";
    static constexpr const char* kPackContents = "stageFile.zpk";

    EnemyManager() = default;
    virtual ~EnemyManager();
    EnemyManager(const EnemyManager&) = delete;
    EnemyManager& operator=(const EnemyManager&) = delete;

    // key: the stage id + ".csv"; path: the stage's file in the stage pack. A wave file that cannot be read
    // ends the process (logged with the stage).
    int Init(const std::string& key, const std::string& path, BattleUIManager* hud, StageManager* stage);
    // One frame; the verdict of the clear conditions.
    int Run();
    int RunStageType1();
    // The wave logic: 1 all waves over, 0 the last wave just ended, -1 otherwise.
    int RefreshEnemy();
    // The verdict for a wave-logic answer; a time or match limit that runs out under finish rule 1 or 2 shows
    // the failure frame. Once the verdict has said won it stays won: no limit can turn the win into a loss.
    int JudgeClearTypes(int waveAnswer, int finishRule);
    bool IsVerdictWon() const { return m_bWon; }

    // Reads the wave file of the pack into the waves and the respawn counts; false when it is missing,
    // empty, lacks the key or is too short.
    bool InitEnemyMatrix(const std::string& key, const std::string& path);
    // The same from a decoded text (the pack's file after the scrambling routine).
    bool InitEnemyMatrixText(const std::string& key, const std::string& text);
    // A counted cell of the wave file, `count` times: a plain id, or the id after "d|" or "b|", that is a
    // named target becomes pending; random codes add nothing.
    void PushBackTargetOfStateClearType2(const std::string& code, int count);

    // Starts the current wave: its creation from row 0, and the first creation step.
    void InitEnemys();
    // One creation step of the current wave: half a grid row.
    void InitEnemys(unsigned wave);
    // The enemy of one cell of the wave, in the given state.
    void PushBackEnemyInfo(unsigned wave, int16_t state, unsigned row, unsigned column);

    // The living enemies (targets are those on the field, EnemyInfo::IsOnField), the one of a serial id
    // (null once it is gone), and whether a pointer is still one of them.
    std::vector<EnemyInfo*>& GetVecEnemy() { return m_vecEnemy; }
    EnemyInfo* FindEnemy(uint32_t serial) const;
    bool IsLive(const EnemyInfo* enemy) const;

    // Hand an effect or a pop-up to the manager, which runs and deletes it.
    void PushBackEnemyEffect(EnemyEffectInfo* effect);
    void PushBackEnemyNumber(EnemyNumber* number);

    // The clear conditions, owned; a later condition of a type replaces (and deletes) an earlier one.
    void SetClearType(StateClearType* c);
    void SetClearType1(StateClearType1* c);
    void SetClearType2(StateClearType2* c);
    void SetClearType3(StateClearType3* c);
    void SetClearType3Max(StateClearTypeMax* c);
    void SetClearType4(StateClearType4* c);
    void SetClearType5(StateClearType5* c);
    void SetClearType5Max(StateClearTypeMax* c);
    StateClearType* GetClearType() const { return m_pClearType; }
    StateClearType1* GetClearType1() const { return m_pClearType1; }
    StateClearType2* GetClearType2() const { return m_pClearType2; }
    StateClearType3* GetClearType3() const { return m_pClearType3; }
    StateClearTypeMax* GetClearType3Max() const { return m_pClearType3Max; }
    StateClearType4* GetClearType4() const { return m_pClearType4; }
    StateClearType5* GetClearType5() const { return m_pClearType5; }
    StateClearTypeMax* GetClearType5Max() const { return m_pClearType5Max; }

    void SetAnimationTable(CAnimationTable* t) { m_pAnimationTable = t; }
    void SetEnemyTable(CEnemyTable* t) { m_pEnemyTable = t; }
    void SetEnemyModelTable(CEnemyModelTable* t) { m_pEnemyModelTable = t; }
    CAnimationTable* GetAnimationTable() const { return m_pAnimationTable; }
    BattleUIManager* GetBattleUIManager() const { return m_pBattleUIManager; }
    StageManager* GetStageManager() const { return m_pStageManager; }
    CCGameLayer* GetEnemyLayer() const { return m_pEnemyLayer; }
    CCGameLayer* GetEffectLayer() const { return m_pEffectLayer; }
    std::vector<EnemyMatrix>& GetVecEnemyMatrix() { return m_vecEnemyMatrix; }
    const std::map<int, int>& GetRefreshCounts() const { return m_mapRefresh; }
    const std::vector<EnemyRefreshInfo>& GetRefreshList() const { return m_vecRefresh; }
    const std::vector<EnemyEffectInfo*>& GetEffects() const { return m_vecEffect; }
    const std::vector<EnemyNumber*>& GetNumbers() const { return m_vecNumber; }
    // The sum of every wave's count as read, the kill-all total.
    int GetTotalCount() const { return m_nTotalCount; }
    unsigned GetWaveIndex() const { return m_unWaveIndex; }
    int GetCreationRow() const { return m_nCreationRow; }
    int16_t GetBannerState() const { return m_sBannerState; }
    CCAnimeEx* GetBossBanner() const { return m_pBossBanner; }
    CCAnimeEx* GetWaveBanner() const { return m_pWaveBanner; }
    // Outlines every enemy's hit rectangle.
    void Draw();

    // The combo counter; nothing calls it.
    void DisplayEnemyNumberCombo();
    void RunEnemyNumberCombo();
    int GetComboMax() const { return m_nComboMax; }

private:
    void InitBanners();
    void RunRefreshEnemy();
    void RunEnemy();
    void RunEnemyEffect();
    // True once the effect has finished.
    bool EnemyEffectLogic(EnemyEffectInfo* effect);
    void RunEnemyNumber();
    // A counted cell that makes no enemy: its whole remaining count leaves the wave.
    void DropCellCount(unsigned wave, unsigned row, unsigned column);
    // Measures a block from its top-left cell and empties the cells it covers.
    void GetCountIJ(unsigned wave, unsigned row, unsigned column, unsigned& spanH, unsigned& spanV);
    // A one-cell enemy (spans 1 x 1, no marker) or a block ("b" boss or "d" large); false when none was made.
    bool InitEnemy(unsigned wave, int16_t state, const std::string& id, unsigned row, unsigned column,
                   unsigned spanH, unsigned spanV, const std::string& marker);
    void DisplayFailed();

    StateClearType* m_pClearType = nullptr;
    StateClearType1* m_pClearType1 = nullptr;
    StateClearType2* m_pClearType2 = nullptr;
    StateClearType3* m_pClearType3 = nullptr;
    StateClearTypeMax* m_pClearType3Max = nullptr;
    StateClearType4* m_pClearType4 = nullptr;
    StateClearType5* m_pClearType5 = nullptr;
    StateClearTypeMax* m_pClearType5Max = nullptr;
    StageManager* m_pStageManager = nullptr;
    BattleUIManager* m_pBattleUIManager = nullptr;
    int m_nComboCount = 0;
    int m_nComboMax = 0;
    float m_fComboTimer = 0;
    float m_fEnemyOffsetY = 0;  // the y of every enemy's hit-rectangle offset
    float m_fStepV = 0;         // vertical and horizontal cell steps
    float m_fStepH = 0;
    CAnimationTable* m_pAnimationTable = nullptr;
    CEnemyTable* m_pEnemyTable = nullptr;
    CEnemyModelTable* m_pEnemyModelTable = nullptr;
    CCGameLayer* m_pEnemyLayer = nullptr;
    CCGameLayer* m_pEffectLayer = nullptr;
    std::vector<EnemyRefreshInfo> m_vecRefresh;
    std::map<int, int> m_mapRefresh;  // respawn key -> respawns left + 1
    std::vector<EnemyMatrix> m_vecEnemyMatrix;
    unsigned m_unWaveIndex = 0;
    int m_nCreationRow = -1;
    unsigned m_unHalfRow = 0;
    std::vector<EnemyInfo*> m_vecEnemy;
    std::vector<EnemyEffectInfo*> m_vecEffect;
    std::vector<EnemyNumber*> m_vecNumber;
    CCAnimeEx* m_pBossBanner = nullptr;
    CCAnimeEx* m_pWaveBanner = nullptr;
    float m_fBannerTimer = 0;
    int16_t m_sBannerState = kBannerIdle;
    int m_nTotalCount = 0;
    bool m_bWon = false;
};
