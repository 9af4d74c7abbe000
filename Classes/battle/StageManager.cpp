/*
 * Turns a stage's table row into the running rules of a battle. Init copies the row's values,
 * builds one clear condition for each part of the target cell, hands it to the enemy manager and
 * then sizes the board; InitEnemyManager needs the file names that Init stored, so it comes after.
 * From then on Run drives the enemy manager and times the pause between the winning verdict and
 * s_bStagePass, the static flag that says the stage is passed.
 */
#include "StageManager.h"

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/StateClearType1.h"
#include "battle/StateClearType2.h"
#include "battle/StateClearType4.h"
#include "battle/StateClearType5.h"
#include "battle/StateClearTypeMax.h"
#include "battle/board/DispelManager.h"
#include "engine/Log.h"
#include "foundation/tables/CGameTable.h"
#include "foundation/ProcessExit.h"
#include "foundation/QvoFileUtil.h"
#include "foundation/ResourceManager.h"
#include "model/GameInfo.h"
#include "ui/pictures/CCAnimeEx.h"

namespace {
const char kNoTimeLimitWord[] = "StageWord_12";
const char kNoMatchLimitWord[] = "StageWord_13";
constexpr int kStageArrayParts = 3;

// A whole decimal number and nothing else (surrounding blanks allowed).
bool ReadInt(const std::string& text, long& out) {
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtol leaves errno alone when it succeeds, so an old ERANGE would otherwise reject a good
    // number.
    errno = 0;
    const long v = std::strtol(begin, &end, 10);
    if (end == begin || errno == ERANGE) return false;
    while (*end == ' ' || *end == '\t') ++end;
    // "7 " reads as 7, while "7x" fails here and leaves out unchanged.
    if (*end != '\0') return false;
    out = v;
    return true;
}

// A decimal value of a condition; a missing or unreadable one reads 0.
double ReadValue(const std::vector<std::string>& parts) {
    // strtod stops at the first character it cannot use, so "30s" still reads 30.
    return parts.size() > 1 ? std::strtod(parts[1].c_str(), nullptr) : 0.0;
}
}  // namespace

bool StageManager::s_bStagePass = false;

// The delay is fixed at construction in nominal frames: with s_fps at 30 it is 60.
StageManager::StageManager() : m_fPassDelay(kPassDelaySeconds * static_cast<float>(CCAnimeEx::s_fps)) {}

bool StageManager::Init(const std::string& stageId, BattleUIManager* hud) {
    // The flag is static and would otherwise still be true from a battle won before.
    s_bStagePass = false;
    m_fPassTimer = 0;
    // The row is not copied: m_pCurrentStage keeps pointing into the table, so the table must
    // outlive its use.
    const CStageTable* row = m_pStageTable ? FindRow<CStageTable>(*m_pStageTable, stageId) : nullptr;
    if (!row) {
        engine::log("--StageManager::Init: no Stage row for stage \"%s\"", stageId.c_str());
        return false;
    }
    BattleManager::s_battleInfo.SetValue(0, stageId);
    BattleManager::s_battleInfo.SetValue(
        1, std::to_string(static_cast<int>(GameInfo::s_gameInfo.m_userInfo.m_dLevel)));

    m_strMusic = row->m_strStageMusic;
    m_strMap = row->m_strStageMap;
    m_nRule = row->m_nFinishRule;
    m_strStageKey = stageId + ".csv";
    m_strStageFile = ResourceManager::GetResourceNameExtend(stageId, ".csv", true);
    m_nReliveJump = row->m_nReliveJump;
    m_nStageType = row->m_nStageType;
    m_strGeneralID = row->m_strGeneralID;
    m_strDialogue = row->m_strDialogue;
    m_nAutoAttackSpeed = row->m_nAutoAttackSpeed;
    if (BattleManager::s_pBattleManager) BattleManager::s_pBattleManager->SetAuto(m_nAutoAttackSpeed);
    engine::log("m_stageID = %s, m_reliveJump = %d\n", m_strStageKey.c_str(), m_nReliveJump);

    // Conditions reach the enemy manager one at a time, so a later failure, here or in the board
    // size, leaves the earlier ones set.
    for (const std::string& condition : QvoFileUtil::SplitStr(row->m_strClearTarget, "|")) {
        if (!PushClearType(condition, nullptr)) return false;
    }

    m_pCurrentStage = row;
    BattleManager::s_newPlayerState = static_cast<int16_t>(row->m_nStageGuide);
    return InitMatrix(stageId, row->m_strStageArray);
}

bool StageManager::InitMatrix(const std::string& stageId, const std::string& stageArray) {
    const std::vector<std::string> parts = QvoFileUtil::SplitStr(stageArray, "|");
    // A cell of "6|7|5" means 6 lines, 7 columns and 5 slots.
    if (parts.size() != kStageArrayParts) {
        engine::log("StateTable's StageArray size != 3\n");
        engine::log("--StageManager::Init: stage \"%s\" has no board size (StageArray \"%s\")",
                    stageId.c_str(), stageArray.c_str());
        return false;
    }
    long lines = 0, columns = 0, slots = 0;
    // Reading stops at the first bad part; the numbers are kept as long so that the limits below
    // are checked before lines and columns are narrowed to int.
    const bool read = ReadInt(parts[0], lines) && ReadInt(parts[1], columns) && ReadInt(parts[2], slots);
    if (!read || lines < 1 || lines > kMaxLines || columns < 1 || columns > kMaxColumns || slots < 1) {
        engine::log("--StageManager::Init: stage \"%s\" has an invalid board size (StageArray \"%s\")",
                    stageId.c_str(), stageArray.c_str());
        return false;
    }
    DispelManager::InitMatrixInfo(static_cast<int>(lines), static_cast<int>(columns),
                                  static_cast<int>(slots));
    return true;
}

bool StageManager::PushClearType(const std::string& text, void*) {
    const std::vector<std::string> parts = QvoFileUtil::SplitStr(text, ";");
    long type = 0;
    // An empty type keeps 0, kill all, whereas text that is not a number becomes -1 and falls to
    // the default case.
    if (!parts.empty() && !parts[0].empty() && !ReadInt(parts[0], type)) type = -1;
    switch (type) {
        case StateClearType::kKillAll:
            m_enemyManager.SetClearType(new StateClearType());
            break;
        case StateClearType::kKillCount: {
            auto* c = new StateClearType1();
            // Replaces the counter's initial -1, so that the first kill counts as 1. A missing
            // value makes the target 0, which is met at once.
            c->SetTargetNum(0);
            c->SetTargetNumMax(static_cast<int>(ReadValue(parts)));
            m_enemyManager.SetClearType1(c);
            break;
        }
        case StateClearType::kKillTargets: {
            auto* c = new StateClearType2();
            // Part 0 is the type, so "2;a;b" names the targets a and b. Only the set of names is
            // filled here; the pending list stays empty, and IsClear is true, until spawns are
            // pushed.
            for (size_t i = 1; i < parts.size(); ++i) c->InsertTarget(parts[i]);
            m_enemyManager.SetClearType2(c);
            break;
        }
        case StateClearType::kTimeLimit: {
            const double seconds = ReadValue(parts);
            // Zero is a real limit that has already run out; only a negative value means no limit.
            // At 30 frames a second, "3;90" gives a clock of 2700 frames.
            if (seconds >= 0) {
                auto* c = new StateClearType3();
                c->SetTickF(static_cast<float>(CCAnimeEx::s_fps * seconds));
                m_enemyManager.SetClearType3(c);
            } else {
                auto* c = new StateClearTypeMax();
                c->SetLanguage(CGameTable::s_gameTable.FindLanguage(kNoTimeLimitWord));
                m_enemyManager.SetClearType3Max(c);
            }
            break;
        }
        case StateClearType::kSurvive: {
            auto* c = new StateClearType4();
            // There is no "no limit" form here: a value of zero or below gives a clock that has
            // already ended.
            c->SetTickF(static_cast<float>(CCAnimeEx::s_fps * ReadValue(parts)));
            m_enemyManager.SetClearType4(c);
            break;
        }
        case StateClearType::kMatchLimit: {
            const double limit = ReadValue(parts);
            // A limit of 10 is still kept at ten matches and exceeded at the eleventh; 0 is
            // exceeded by the first match.
            if (limit >= 0) {
                auto* c = new StateClearType5();
                c->SetTargetNum(0);
                c->SetTargetNumMax(static_cast<int>(limit));
                m_enemyManager.SetClearType5(c);
            } else {
                auto* c = new StateClearTypeMax();
                c->SetLanguage(CGameTable::s_gameTable.FindLanguage(kNoMatchLimitWord));
                m_enemyManager.SetClearType5Max(c);
            }
            break;
        }
        default:
            // Stage data that cannot be played: the same orderly stop as a table that fails to load.
            engine::log("--StageManager::PushClearType: clear condition \"%s\" has an unknown type, exiting",
                        text.c_str());
            ExitProcess(kExitStageDataFailed);
            // Makes Init stop before it records the row as the current stage.
            return false;
    }
    return true;
}

void StageManager::InitEnemyManager(BattleUIManager* hud) {
    // The enemy manager receives this object's address, so the stage manager must stay where it is
    // while the enemies use it.
    m_enemyManager.Init(m_strStageKey, m_strStageFile, hud, this);
}

void StageManager::Run() {
    const int verdict = m_enemyManager.Run();
    // The enemies run even after the pass. A negative timer means the pass was already announced,
    // and a frame without a winning verdict leaves the timer where it stood.
    if (verdict != EnemyManager::kVerdictWon || m_fPassTimer < 0) return;
    m_fPassTimer += BattleManager::GetSpeedOfRateFPS(1);
    if (m_fPassTimer >= m_fPassDelay) {
        // Latches the pass so that later winning frames do not start the delay again.
        m_fPassTimer = -1;
        s_bStagePass = true;
    }
}
