// The match-3 board of the battle: its size and origin on the screen, the match count and the per-frame run.
#pragma once

class BattleUIManager;
class CAnimationTable;
class CSoidierTable;
class EnemyManager;

class DispelManager {
public:
    static float s_dispelLine;       // rows
    static float s_dispelColumn;     // columns
    static float s_soldierSlotSize;  // piece types on this board
    static float s_dispelInitX;      // centre of cell (0, 0)
    static float s_dispelInitY;
    static DispelManager* s_pDispelManager;  // the live board

    DispelManager() = default;
    virtual ~DispelManager();
    DispelManager(const DispelManager&) = delete;
    DispelManager& operator=(const DispelManager&) = delete;

    // The board size of the stage (rows, columns, piece types) and its origin, centred for up to 7 columns.
    static void InitMatrixInfo(int lines, int columns, int slots);
    // No board: every size and the origin 0 (a new battle starts from here).
    static void ResetMatrixInfo();

    void Init(EnemyManager* enemyManager, BattleUIManager* hud);
    void InitSoldiersSpecialAttack() {}
    void InitSoldiers() {}
    void PreLoadRes() {}
    void Run() {}
    void Draw() {}

    // Timed automatic swaps: a budget, the interval between two swaps and the timer (nominal frames).
    void InitSkillType42(float budget, float interval, float timer) {
        m_fAutoBudget = budget;
        m_fAutoInterval = interval;
        m_fAutoTimer = timer;
    }
    bool IsAutoDispel() const { return m_fAutoBudget > 0; }

    int GetDispelCount() const { return m_nDispelCount; }
    void ReSetDispelCount() { m_nDispelCount = 0; }
    void AppendDispelCount() { ++m_nDispelCount; }

    void SetSoldierTable(CSoidierTable* t) { m_pSoldierTable = t; }
    void SetAnimationTable(CAnimationTable* t) { m_pAnimationTable = t; }
    EnemyManager* GetEnemyManager() const { return m_pEnemyManager; }

private:
    EnemyManager* m_pEnemyManager = nullptr;
    BattleUIManager* m_pBattleUIManager = nullptr;
    CSoidierTable* m_pSoldierTable = nullptr;
    CAnimationTable* m_pAnimationTable = nullptr;
    float m_fAutoBudget = 0;
    float m_fAutoInterval = 0;
    float m_fAutoTimer = 0;
    int m_nDispelCount = 0;
};
