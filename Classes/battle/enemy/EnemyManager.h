// The enemy side of one battle: its waves, and the stage's clear conditions that it owns and turns into the
// verdict each frame (won, or not yet with an immediate failure for an exceeded limit).
#pragma once
#include <string>
#include <vector>

class BattleUIManager;
class CAnimationTable;
class CEnemyModelTable;
class CEnemyTable;
class StageManager;
class StateClearType;
class StateClearType1;
class StateClearType2;
class StateClearType3;
class StateClearType4;
class StateClearType5;
class StateClearTypeMax;

// One wave: 4 rows of 7 cell codes, the enemies still to appear and whether a boss is among them.
struct EnemyMatrix {
    std::vector<std::vector<std::string>> m_vecRows;
    int m_nCount = 0;
    bool m_bBoss = false;
};

class EnemyManager {
public:
    static constexpr int kVerdictWon = 1;
    static constexpr int kVerdictNotYet = -1;

    EnemyManager() = default;
    virtual ~EnemyManager();
    EnemyManager(const EnemyManager&) = delete;
    EnemyManager& operator=(const EnemyManager&) = delete;

    // key: the stage id + ".csv"; path: the stage's file in the stage pack.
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

    // A counted cell of the wave file, `count` times: a plain id, or the id after "d|" or "b|", that is a
    // named target becomes pending; random codes add nothing.
    void PushBackTargetOfStateClearType2(const std::string& code, int count);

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
    std::vector<EnemyMatrix>& GetVecEnemyMatrix() { return m_vecEnemyMatrix; }
    void Draw() {}

private:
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
    CAnimationTable* m_pAnimationTable = nullptr;
    CEnemyTable* m_pEnemyTable = nullptr;
    CEnemyModelTable* m_pEnemyModelTable = nullptr;
    std::vector<EnemyMatrix> m_vecEnemyMatrix;
    unsigned m_unWaveIndex = 0;
    bool m_bWon = false;
};
