// The rules of one battle from the stage's row: music, background, board size, clear conditions, tutorial
// phase, automatic attack speed, revive jump and dialogue text. Owns the enemy manager and runs it each
// frame; two seconds after the verdict first says won, the stage is passed.
#pragma once
#include <string>

#include "battle/enemy/EnemyManager.h"

class BattleUIManager;
class CStageTable;

class StageManager {
public:
    static constexpr int kMaxLines = 7;    // board rows
    static constexpr int kMaxColumns = 7;  // board columns: the board is centred for up to seven
    static constexpr float kPassDelaySeconds = 2;

    // The stage is won: false from Init until the pass delay after the first winning verdict.
    static bool s_bStagePass;

    StageManager();
    virtual ~StageManager() = default;
    StageManager(const StageManager&) = delete;
    StageManager& operator=(const StageManager&) = delete;

    // False when the stage cannot be played: no row for the id, or a board size that is missing or out of
    // range (both logged with the stage id). A clear condition of an unknown type ends the process.
    bool Init(const std::string& stageId, BattleUIManager* hud);
    void InitEnemyManager(BattleUIManager* hud);
    void Run();  // once per frame while the battle is not paused
    // Makes one condition of the ClearTarget cell ("type;value") and hands it to the enemy manager. An
    // unknown type ends the process (false when the exit returns, as under test).
    bool PushClearType(const std::string& text, void* unused);
    void Draw() { m_enemyManager.Draw(); }

    // A verdict has said won: no limit or defeat may turn the battle into a loss any more.
    bool IsStageWon() const { return m_enemyManager.IsVerdictWon(); }
    float GetPassTimer() const { return m_fPassTimer; }
    float GetPassDelay() const { return m_fPassDelay; }

    void SetStageTable(CStageTable* table) { m_pStageTable = table; }
    const CStageTable* GetCurrentStageTable() const { return m_pCurrentStage; }
    EnemyManager* GetEnemyManager() { return &m_enemyManager; }
    const std::string& GetStageKey() const { return m_strStageKey; }
    const std::string& GetStageFile() const { return m_strStageFile; }
    const std::string& GetMusic() const { return m_strMusic; }
    const std::string& GetMap() const { return m_strMap; }
    const std::string& GetGeneralID() const { return m_strGeneralID; }
    const std::string& GetDialogue() const { return m_strDialogue; }
    int GetStageType() const { return m_nStageType; }
    int GetRule() const { return m_nRule; }
    int GetReliveJump() const { return m_nReliveJump; }
    int GetAuto() const { return m_nAutoAttackSpeed; }
    void SetAuto(int speed) { m_nAutoAttackSpeed = speed; }

private:
    bool InitMatrix(const std::string& stageId, const std::string& stageArray);

    CStageTable* m_pStageTable = nullptr;
    const CStageTable* m_pCurrentStage = nullptr;
    EnemyManager m_enemyManager;
    std::string m_strStageFile;
    std::string m_strStageKey;
    std::string m_strMusic;
    std::string m_strMap;
    std::string m_strGeneralID;
    std::string m_strDialogue;
    int m_nStageType = 0;
    int m_nRule = 0;
    int m_nReliveJump = 0;
    float m_fPassTimer = 0;  // -1 once passed
    float m_fPassDelay;
    int m_nAutoAttackSpeed = 0;
};
