// The stage's clear conditions: how the ClearTarget cell becomes conditions, the verdict they give for each
// counter and clock state, the two-second pass timer, and the exclusive win and loss.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BattleHarness.h"
#include "battle/BattleManager.h"
#include "battle/StageManager.h"
#include "battle/StateClearType1.h"
#include "battle/StateClearType2.h"
#include "battle/StateClearType4.h"
#include "battle/hud/frames/CCBattleWinFrame.h"
#include "battle/StateClearType5.h"
#include "battle/StateClearTypeMax.h"
#include "battle/hud/BattleUIManager.h"
#include "battle/hud/frames/CCBattleFailedNoReliveFrame.h"
#include "engine/Layer.h"
#include "foundation/ProcessExit.h"
#include "foundation/QvoFileUtil.h"
#include "foundation/tables/CGameTable.h"
#include "foundation/tables/CStageTable.h"
#include "ui/CCGameLayer.h"

namespace battletest {
namespace {

// The wave file of a sample stage without waves.
const char kNoWaves[] = "s10001-7.csv";

// Stage s10001-2 (kill all, rule 1) with a ten-second limit in place of its 120 s while alive.
constexpr float kShortLimitSeconds = 10;
// Shortens the limit for one scope by editing the shared game table in place. Both tests that use
// it declare it before they open the stage and keep it to their end, and the destructor puts the
// old cell back so that later tests in the process find the table unchanged.
class ShortLimit {
public:
    ShortLimit()
        : m_row(const_cast<CStageTable*>(FindRow<CStageTable>(CGameTable::s_gameTable.m_Stage, "s10001-2"))) {
        // A fatal assertion cannot be used in a constructor, so a missing row is reported and then
        // left alone here and in the destructor.
        EXPECT_NE(m_row, nullptr);
        if (!m_row) return;
        m_saved = m_row->m_strClearTarget;
        // Pins the cell's usual text, so a change in the stage data shows up here and not as an
        // odd timing failure later. The replacement keeps condition 0 and only turns the 120 of
        // condition 3 into 10.
        EXPECT_EQ(m_saved, "0|3;120");
        m_row->m_strClearTarget = "0|3;10";
    }
    ~ShortLimit() {
        if (m_row) m_row->m_strClearTarget = m_saved;
    }

private:
    CStageTable* m_row;
    std::string m_saved;
};

// -1 means that no exit was asked for. Unlike a real exit, RecordExit returns, so the code that
// called it runs on and the test can look at its result.
int g_exitCode = -1;
void RecordExit(int code) {
    g_exitCode = code;
}

// A stage manager given conditions directly, with a display whose failure frame can be seen.
class ClearTypeTest : public BattleTest {
protected:
    // The scene is retained here and released in TearDown, so the fixture holds it for the whole
    // test. The display is initialised after the scene has been handed to the layer.
    void SetUp() override {
        BattleTest::SetUp();
        m_scene = engine::Scene::create();
        m_scene->retain();
        CCGameLayer::InitSence(m_scene);
        m_hud.Init(nullptr, nullptr, nullptr);
    }
    void TearDown() override {
        m_scene->release();
        BattleTest::TearDown();
    }
    // Splits the cell at each bar and pushes the parts in order, then initialises the enemy
    // manager on a stage without waves, so tests supply the wave answer themselves. A failed
    // ASSERT leaves only this helper, not the test that called it.
    void Make(const std::string& clearTarget) {
        for (const std::string& c : QvoFileUtil::SplitStr(clearTarget, "|"))
            ASSERT_TRUE(m_stage.PushClearType(c, nullptr));
        Enemies()->Init(kNoWaves, kNoWaves, &m_hud, &m_stage);
    }
    EnemyManager* Enemies() { return m_stage.GetEnemyManager(); }
    bool FailureShown() const { return m_hud.GetBattleFailedNoReliveFrame()->IsDisplay(); }

    engine::Scene* m_scene = nullptr;
    BattleUIManager m_hud;
    StageManager m_stage;
};

TEST_F(ClearTypeTest, EachConditionTextMakesItsCondition) {
    Make("0|1;10|2;E1001;E2003|3;1.5|4;30|5;12");
    EnemyManager* e = Enemies();
    ASSERT_NE(e->GetClearType(), nullptr);
    EXPECT_EQ(e->GetClearType()->GetType(), StateClearType::kKillAll);
    EXPECT_EQ(e->GetClearType()->GetTargetNum(), 0);
    ASSERT_NE(e->GetClearType1(), nullptr);
    EXPECT_EQ(e->GetClearType1()->GetType(), StateClearType::kKillCount);
    EXPECT_EQ(e->GetClearType1()->GetTargetNum(), 0);
    EXPECT_EQ(e->GetClearType1()->GetTargetNumMax(), 10);
    ASSERT_NE(e->GetClearType2(), nullptr);
    EXPECT_TRUE(e->GetClearType2()->IsFind("E1001"));
    EXPECT_TRUE(e->GetClearType2()->IsFind("E2003"));
    EXPECT_FALSE(e->GetClearType2()->IsFind("E1002"));
    ASSERT_NE(e->GetClearType3(), nullptr);
    // Clocks are kept in nominal frames, 60 to the second: 1.5 * 60 = 90 here and 30 * 60 = 1800
    // for condition 4. GetSecond gives the whole seconds, so 1.5 reads 1.
    EXPECT_FLOAT_EQ(e->GetClearType3()->GetTickF(), 90);  // 1.5 s of nominal frames
    EXPECT_EQ(e->GetClearType3()->GetSecond(), 1);
    ASSERT_NE(e->GetClearType4(), nullptr);
    EXPECT_EQ(e->GetClearType4()->GetType(), StateClearType::kSurvive);
    EXPECT_FLOAT_EQ(e->GetClearType4()->GetTickF(), 1800);
    ASSERT_NE(e->GetClearType5(), nullptr);
    EXPECT_EQ(e->GetClearType5()->GetType(), StateClearType::kMatchLimit);
    EXPECT_EQ(e->GetClearType5()->GetTargetNumMax(), 12);
    EXPECT_EQ(e->GetClearType3Max(), nullptr);
    EXPECT_EQ(e->GetClearType5Max(), nullptr);
}

// A limit of -1 creates no counter or clock, so the plain getters stay null and code that uses
// them has to check. The Max getters then hold an object with the text to display.
TEST_F(ClearTypeTest, NegativeLimitsOnlyCarryTheirText) {
    Make("3;-1|5;-1");
    EXPECT_EQ(Enemies()->GetClearType3(), nullptr);
    EXPECT_EQ(Enemies()->GetClearType5(), nullptr);
    ASSERT_NE(Enemies()->GetClearType3Max(), nullptr);
    ASSERT_NE(Enemies()->GetClearType5Max(), nullptr);
    EXPECT_EQ(Enemies()->GetClearType3Max()->GetLanguage(), "Time is up");
    EXPECT_EQ(Enemies()->GetClearType5Max()->GetLanguage(), "No moves left");
}

TEST_F(ClearTypeTest, AMissingValueReadsZeroAndALaterConditionReplacesAnEarlierOne) {
    Make("1|1;4|3");
    // The first condition 1 has no number and the second asks for 4. Reading 4 shows that the
    // later one took its place and that the two were neither added nor kept side by side.
    EXPECT_EQ(Enemies()->GetClearType1()->GetTargetNumMax(), 4);
    EXPECT_TRUE(Enemies()->GetClearType3()->IsClear());  // a limit of 0 is out at once
}

TEST_F(ClearTypeTest, AnUnknownTypeEndsTheProcessWithAFailureCode) {
    exit_seam::SetExit(RecordExit);
    // The texts cover a number outside the range, a negative one, a letter, and 12, which would
    // pass as condition 1 if only its first digit were read.
    for (const char* text : {"6;1", "-1", "x;3", "12"}) {
        SCOPED_TRACE(text);
        // Reset for each text, as is the log capture, so that one text's exit code or message
        // cannot satisfy the checks of the next.
        g_exitCode = -1;
        testenv::LogCapture log;
        EXPECT_FALSE(m_stage.PushClearType(text, nullptr));
        EXPECT_EQ(g_exitCode, kExitStageDataFailed);
        // Checks the constant itself: were it 0, the comparison above would still hold while the
        // process reported success.
        EXPECT_NE(g_exitCode, 0);
        EXPECT_TRUE(log.contains(text));
    }
}

// One state of the counters and clocks against the verdict.
struct VerdictCase {
    const char* name;
    const char* clearTarget;
    // Decides which exceeded limits lose. In the cases below rule 0 ignores both limits, rule 1
    // loses on time, and rule 2 loses on time and on matches.
    int rule;
    // What the waves report: -1 while they go on, 0 when the last one has just ended, 1 when they
    // are over. Only 1 satisfies kill all.
    int waveAnswer;
    // Runs after Init and just before the verdict, to set counters and clocks by hand.
    std::function<void(EnemyManager*)> state;
    // 1 is a win and -1 is anything else. A loss and an undecided battle both give -1, so the
    // failure flag is needed to tell them apart.
    int verdict;
    bool failure;
};

// Conditions that a case does not have are null and are skipped, so one helper serves every
// combination.
void KillsAndMatches(EnemyManager* e, int kills, int matches) {
    if (e->GetClearType1()) e->GetClearType1()->SetTargetNum(kills);
    if (e->GetClearType5()) e->GetClearType5()->SetTargetNum(matches);
}

TEST_F(ClearTypeTest, TheVerdictOfEveryConditionType) {
    const auto none = [](EnemyManager*) {};
    // Empties both clocks. For condition 3 that can mean a loss, for condition 4 it is the win.
    const auto runOut = [](EnemyManager* e) {
        if (e->GetClearType3()) e->GetClearType3()->SetTickF(0);
        if (e->GetClearType4()) e->GetClearType4()->SetTickF(0);
    };
    // Cases sit on both sides of each boundary: 9 kills of 10 fail and 10 pass, while 3 matches of
    // 3 are still allowed and 4 are too many. Kill conditions combine with "and", but a finished
    // survive clock wins alone, even with kills missing and waves going on.
    const std::vector<VerdictCase> cases = {
        {"kill all, waves going on", "0", 0, -1, none, -1, false},
        {"kill all, waves over", "0", 0, 1, none, 1, false},
        {"kill all, the last wave just ended", "0", 0, 0, none, -1, false},
        {"kill 10, 9 killed", "1;10", 0, 1, [](EnemyManager* e) { KillsAndMatches(e, 9, 0); }, -1, false},
        {"kill 10, 10 killed", "1;10", 0, -1, [](EnemyManager* e) { KillsAndMatches(e, 10, 0); }, 1, false},
        {"kill all and 10, waves over, 9 killed", "0|1;10", 0, 1,
         [](EnemyManager* e) { KillsAndMatches(e, 9, 0); }, -1, false},
        {"kill all and 10, waves going on, 10 killed", "0|1;10", 0, -1,
         [](EnemyManager* e) { KillsAndMatches(e, 10, 0); }, -1, false},
        {"kill all and 10, both met", "0|1;10", 0, 1, [](EnemyManager* e) { KillsAndMatches(e, 10, 0); }, 1,
         false},
        {"named target pending", "2;E2003", 0, 1,
         [](EnemyManager* e) { e->GetClearType2()->PushTarget("E2003"); }, -1, false},
        {"named target never spawned", "2;E2003", 0, -1, none, 1, false},
        {"named target killed", "2;E2003", 0, -1,
         [](EnemyManager* e) {
             // A named target holds the win back only once it has been pushed as pending; with
             // nothing pending the condition is met, as in the case above. Erasing the one pending
             // entry succeeds, raises the count to 1 and leaves none, so the verdict is 1.
             e->GetClearType2()->PushTarget("E2003");
             EXPECT_TRUE(e->GetClearType2()->EraseTarget("E2003"));
             EXPECT_EQ(e->GetClearType2()->GetTargetNum(), 1);
         },
         1, false},
        {"a time limit alone is never won", "3;60", 0, 1, none, -1, false},
        {"a match limit alone is never won", "5;3", 0, 1, none, -1, false},
        {"time out under rule 1 loses", "0|3;60", 1, 1, runOut, -1, true},
        {"time out under rule 2 loses", "0|3;60", 2, -1, runOut, -1, true},
        {"time out under rule 0 ends nothing", "0|3;60", 0, 1, runOut, 1, false},
        {"time left under rule 1", "0|3;60", 1, 1, none, 1, false},
        {"matches above the limit under rule 2 lose", "0|5;3", 2, 1,
         [](EnemyManager* e) { KillsAndMatches(e, 0, 4); }, -1, true},
        {"matches at the limit", "0|5;3", 2, 1, [](EnemyManager* e) { KillsAndMatches(e, 0, 3); }, 1, false},
        {"matches above the limit under rule 0", "0|5;3", 0, 1,
         [](EnemyManager* e) { KillsAndMatches(e, 0, 9); }, 1, false},
        {"no time limit", "0|3;-1", 1, 1, none, 1, false},
        {"survive, clock running", "0|4;30", 0, 1, none, -1, false},
        {"survive, clock out, whatever else", "0|1;10|4;30", 1, -1, runOut, 1, false},
    };
    for (const VerdictCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The pause state is static and the failure frame belongs to the display shared by all
        // cases, so a losing case would leak into the next without these two resets.
        BattleManager::s_statePause = BattleManager::kPauseNone;
        m_hud.GetBattleFailedNoReliveFrame()->Hide();
        // A new stage for each case, because a win is remembered by the stage and would decide
        // later verdicts.
        StageManager stage;
        for (const std::string& t : QvoFileUtil::SplitStr(c.clearTarget, "|"))
            ASSERT_TRUE(stage.PushClearType(t, nullptr));
        EnemyManager* e = stage.GetEnemyManager();
        e->Init(kNoWaves, kNoWaves, &m_hud, &stage);
        c.state(e);
        EXPECT_EQ(e->JudgeClearTypes(c.waveAnswer, c.rule), c.verdict);
        EXPECT_EQ(FailureShown(), c.failure);
        // A loss also pauses the whole battle; a win or an open verdict leaves the pause state
        // alone.
        EXPECT_EQ(BattleManager::s_statePause,
                  c.failure ? BattleManager::kPauseAll : BattleManager::kPauseNone);
    }
}

TEST_F(ClearTypeTest, ClocksRunDownByTheFrameRateFactorAndStopAtZero) {
    Make("3;1|4;1");
    StateClearType3* limit = Enemies()->GetClearType3();
    // At 30 frames a second each Run takes 2 nominal frames from the 60 of one second, so 29 runs
    // use 58 and leave 2.
    BattleManager::ResetRateSampler(30);  // two nominal frames per frame
    for (int i = 0; i < 29; ++i) limit->Run();
    EXPECT_FLOAT_EQ(limit->GetTickF(), 2);
    EXPECT_FALSE(limit->IsClear());
    // The first of these runs reaches 0 and the second would give -2, so the pair shows that the
    // clock stops at zero. The used time is then exactly the full 60.
    limit->Run();
    limit->Run();
    EXPECT_FLOAT_EQ(limit->GetTickF(), 0);
    EXPECT_TRUE(limit->IsClear());
    EXPECT_FLOAT_EQ(limit->GetUsedTickF(), 60);
    limit->ResetTick();
    EXPECT_FLOAT_EQ(limit->GetTickF(), 60);
}

TEST_F(ClearTypeTest, OnceWonNoLimitTurnsTheBattleIntoALoss) {
    Make("0|3;60");
    EnemyManager* e = Enemies();
    ASSERT_EQ(e->JudgeClearTypes(1, 1), 1);
    e->GetClearType3()->SetTickF(0);  // the time runs out during the pass delay
    // Under rule 1 an empty clock would lose, as the verdict table shows. The win given before is
    // kept, so the same call still answers 1.
    EXPECT_EQ(e->JudgeClearTypes(1, 1), 1);
    EXPECT_FALSE(FailureShown());
    EXPECT_TRUE(m_stage.IsStageWon());
}

TEST_F(ClearTypeTest, NamedTargetsBecomePendingFromTheCountedCellsOfTheWaves) {
    Make("2;E2003;E1001");
    EnemyManager* e = Enemies();
    e->PushBackTargetOfStateClearType2("E2003", 2);
    e->PushBackTargetOfStateClearType2("b|E1001", 1);
    e->PushBackTargetOfStateClearType2("d|E2003", 1);
    e->PushBackTargetOfStateClearType2("r|E2003|E1001", 3);  // random cells add nothing
    e->PushBackTargetOfStateClearType2("E1002", 4);          // not a target
    // 2 of E2003, 1 of E1001 behind the b prefix and 1 more E2003 behind the d prefix make 4. The
    // 3 random cells and the 4 of E1002 are left out.
    EXPECT_EQ(e->GetClearType2()->GetTargetSize(), 4);
    EXPECT_FALSE(e->GetClearType2()->EraseTarget("E1002"));
    EXPECT_EQ(e->GetClearType2()->GetTargetNum(), 0);
}

// The pass timer in a running battle: the sample stage s10001-7 has no waves, so its kill-all condition holds
// from the first running frame.
TEST_F(BattleTest, TheStageIsPassedTwoSecondsAfterTheFirstWinningVerdict) {
    ASSERT_NE(H().Open("s10001-7"), nullptr);  // the intro frame
    StageManager* stage = H().Manager()->GetStageManager();
    EXPECT_FLOAT_EQ(stage->GetPassDelay(), 120);
    H().Step(119);
    EXPECT_FALSE(StageManager::s_bStagePass);
    // The timer counts from the first frame, so it reads 119 after 119 steps and the stage is
    // passed on step 120.
    EXPECT_FLOAT_EQ(stage->GetPassTimer(), 119);
    H().Step(1);
    EXPECT_TRUE(StageManager::s_bStagePass);
    // -1 marks a stopped timer. It has to stay there although the condition still holds, or the
    // pass would be counted a second time.
    EXPECT_FLOAT_EQ(stage->GetPassTimer(), -1);
    H().Step(10);
    EXPECT_FLOAT_EQ(stage->GetPassTimer(), -1);
}

TEST_F(BattleTest, ThePassTimerStandsStillWhileTheBattleIsPaused) {
    ASSERT_NE(H().Open("s10001-7"), nullptr);
    H().Step(60);
    BattleManager::s_statePause = BattleManager::kPauseAll;
    // 300 paused frames are longer than the whole delay of 120, so a timer that ran on would pass
    // the stage here. The 60 frames before and the 60 after make up the 120.
    H().Step(300);
    EXPECT_FALSE(StageManager::s_bStagePass);
    BattleManager::s_statePause = BattleManager::kPauseNone;
    H().Step(60);
    EXPECT_TRUE(StageManager::s_bStagePass);
}

TEST_F(BattleTest, AWonBattleIsNotLostWhenItsTimeLimitRunsOut) {
    const ShortLimit limit;
    ASSERT_NE(H().Open("s10001-2"), nullptr);
    StageManager* stage = H().Manager()->GetStageManager();
    ASSERT_EQ(stage->GetRule(), 1);
    // Its one wave falls a second before the limit, so the limit runs out during the pass delay.
    H().Step(static_cast<int>(kShortLimitSeconds - 1) * 60);
    ASSERT_FALSE(H().Manager()->GetBattleUIManager()->GetBattleFailedNoReliveFrame()->IsDisplay());
    EXPECT_TRUE(H().StepUntil(
        [this] {
            // Enemies are killed again on every frame, so one that appears late cannot hold up the
            // win.
            H().KillEnemies();
            return StageManager::s_bStagePass;
        },
        600));
    // 540 frames before the first kill and 120 of pass delay come to at least 660, beyond the
    // limit of 600. This proves that the limit did run out before the stage was passed.
    EXPECT_GT(H().Manager()->GetBattleCheck()->m_fBattleTime, kShortLimitSeconds * 60);  // nominal frames
    // The win frame takes over (it pauses the battle) and the battle leaves as won.
    H().Step(1);
    BattleUIManager* hud = H().Manager()->GetBattleUIManager();
    EXPECT_FALSE(hud->GetBattleFailedNoReliveFrame()->IsDisplay());
    EXPECT_TRUE(hud->GetWinFrame()->IsShown());
    EXPECT_EQ(BattleManager::s_statePause, BattleManager::kPauseAll);
    EXPECT_TRUE(H().StepUntil([this] { return H().RunningSceneName() != "BattleSence"; }, 600));
    EXPECT_TRUE(BattleManager::s_bSuccessStage);
}

TEST_F(BattleTest, ATimeLimitUnderRuleOneEndsTheBattleAfterItsRunningTime) {
    const ShortLimit limit;
    ASSERT_NE(H().Open("s10001-2"), nullptr);
    // Nothing hurts its enemies: the wave does not end.
    const auto failed = [this] {
        return H().Manager()->GetBattleUIManager()->GetBattleFailedNoReliveFrame()->IsDisplay();
    };
    const int half = static_cast<int>(kShortLimitSeconds / 2) * 60;
    H().Step(half);
    // Paused battle and dialogues do not count: a pause longer than what is left of the limit.
    BattleManager::s_statePause = BattleManager::kPauseHud;
    // 900 paused frames against the 300 left of the limit: if they counted, the failure frame
    // would be up at the next check.
    H().Step(half + 600);
    BattleManager::s_statePause = BattleManager::kPauseNone;
    EXPECT_FALSE(failed());
    EXPECT_TRUE(H().StepUntil(failed, half + 60));
    // The battle time stops during the pause too, so it ends near 600 and not near 1500.
    EXPECT_NEAR(H().Manager()->GetBattleCheck()->m_fBattleTime, kShortLimitSeconds * 60, 2);
    EXPECT_EQ(BattleManager::s_statePause, BattleManager::kPauseAll);
    H().Step(600);
    EXPECT_FALSE(StageManager::s_bStagePass);
}

TEST_F(BattleTest, ALostBattleIsNeverPassed) {
    ASSERT_NE(H().Open("s10001-4"), nullptr);  // kill all, at most 30 matches, rule 2
    EnemyManager* e = H().Manager()->GetStageManager()->GetEnemyManager();
    // 31 matches before the verdict first looks at the stage.
    e->GetClearType5()->SetTargetNum(31);
    // One frame is enough, since 31 is above the limit of 30 and no win has been given yet that
    // would shield the stage.
    H().Step(1);
    EXPECT_TRUE(H().Manager()->GetBattleUIManager()->GetBattleFailedNoReliveFrame()->IsDisplay());
    EXPECT_EQ(BattleManager::s_statePause, BattleManager::kPauseAll);
    H().Step(600);
    EXPECT_FALSE(StageManager::s_bStagePass);
    EXPECT_FALSE(H().Manager()->GetStageManager()->IsStageWon());
}

TEST_F(BattleTest, ASurviveStageIsWonWhenItsClockRunsOut) {
    ASSERT_NE(H().Open("s10001-6"), nullptr);  // survive 30 s
    // Waits for the pass and not for the verdict, with 2400 frames allowed for the 1920 expected.
    EXPECT_TRUE(H().StepUntil([] { return StageManager::s_bStagePass; }, 40 * 60));
    // 30 s of battle and the 2 s pass delay (the clock's last step and the verdict share one frame).
    EXPECT_NEAR(H().Manager()->GetBattleCheck()->m_fBattleTime, 32 * 60, 2);
}

}  // namespace
}  // namespace battletest
