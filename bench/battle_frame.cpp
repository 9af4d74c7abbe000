// One whole battle frame in the headless battle: a full 7 x 7 board on auto-play, five generals, a full wave
// of enemies on the field and a board-changing skill's effects in flight; the scheduler, the battle's run,
// the HUD, the actions and the drawing visit of one engine frame, against the 16.7 ms frame budget.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "BenchLog.h"
#include "battle/BattleHarness.h"
#include "battle/BattleManager.h"
#include "battle/StageManager.h"
#include "battle/board/DispelManager.h"
#include "battle/enemy/EnemyInfo.h"
#include "battle/enemy/EnemyManager.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/NotificationCenter.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"
#include "support/TestEnv.h"

namespace {

constexpr char kStage[] = "bench-full";
// Seven enemies on the field at once, with HP that the benchmark keeps topped up.
constexpr char kWaves[] =
    "bench-full.csv,a full wave\n"
    "wave 1,tag,1;E2003,1;E1002,1;E2003,1;E1002,1;E2003,1;E1002,1;E2003\n"
    "row 1,,,,,,,\n"
    "row 2,,,,,,,\n"
    "row 3,,,,,,,\n";

// One whole engine frame of the full battle above, against the 16.7 ms frame budget.
void BM_WholeBattleFrame(benchmark::State& state) {
    GameLogSink quiet;
    engine::Director::getInstance().reset();
    engine::GLView::sharedOpenGLView()->reset();
    engine::NotificationCenter::getInstance().reset();
    engine::AudioEngine::getInstance().reset();
    testenv::TempDir writable;
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.reset();
    files.setResourceRoots({GAME_TEST_RESOURCES});
    files.setWritablePath(writable.path());
    {
        battletest::BattleHarness h;
        static const bool added = battletest::BattleHarness::AddStageRows(
            std::string(kStage) + ",BattleMap1,BattleMusic,0,1;1,7|7|5,,,0,1,0,2,0\n");
        if (!added || !h.AddStageWaves(kStage, kWaves)) {
            state.SkipWithError("the benchmark stage cannot be added");
            return;
        }
        // Five generals: the harness's lead in every team slot.
        SUserGeneralInfo** team = GameInfo::s_gameInfo.m_userInfo.m_pTeamGeneral;
        SUserGeneralInfo copies[4];
        for (int slot = 1; slot < 5; ++slot) {
            copies[slot - 1].m_strGeneralId = team[0]->m_strGeneralId;
            copies[slot - 1].m_fLevelHp = team[0]->m_fLevelHp;
            team[slot] = &copies[slot - 1];
        }
        if (!h.Open(kStage)) {
            state.SkipWithError("the benchmark battle does not open");
            return;
        }
        for (int slot = 1; slot < 5; ++slot) team[slot] = nullptr;
        BattleManager* m = h.Manager();
        EnemyManager* enemies = m->GetStageManager()->GetEnemyManager();
        DispelManager* board = m->GetDispelManager();
        h.StepUntil([enemies] { return enemies->GetVecEnemy().size() >= 7; }, 600);
        h.StepUntil(
            [enemies] {
                for (const EnemyInfo* e : enemies->GetVecEnemy())
                    if (!e->IsOnField()) return false;
                return true;
            },
            1200);
        // Auto-play swaps every 12 frames; its skill form keeps the board-changing effects running.
        m->SetAuto(200);
        board->InitSkillType42(1e9f, 12, 0);
        const auto topUp = [enemies] {
            for (EnemyInfo* e : enemies->GetVecEnemy()) e->SetHP(static_cast<int>(e->GetMaxHP()));
        };
        topUp();
        h.Step(120);
        for (auto _ : state) {
            topUp();
            const auto start = std::chrono::steady_clock::now();
            h.Step(1);
            const auto end = std::chrono::steady_clock::now();
            state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        }
        state.counters["enemies"] = static_cast<double>(enemies->GetVecEnemy().size());
        state.counters["matches"] = board->GetDispelCount();
        state.counters["balls"] = static_cast<double>(board->GetVecBall().size());
    }
    engine::Director::getInstance().reset();
    files.reset();
}
BENCHMARK(BM_WholeBattleFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
