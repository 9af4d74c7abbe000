// The enemy manager's waves in a running battle: creation half a grid row per frame, placement and spans,
// counts that let a wave end, respawns, banners and the boss music, the end of the waves, a missing wave
// file.
#include <gtest/gtest.h>

#include <string>

#include "EnemyFixture.h"
#include "battle/BattleManager.h"
#include "battle/StageManager.h"
#include "battle/StateClearType.h"
#include "battle/enemy/EnemyInfo.h"
#include "battle/enemy/EnemyManager.h"
#include "engine/AudioEngine.h"
#include "foundation/ProcessExit.h"
#include "ui/CCTransform.h"
#include "ui/pictures/CCAnimeEx.h"

namespace battletest {
namespace {

// Feeds wave texts to the enemy manager of a battle and steps it frame by frame, checking the
// field, the respawn list and the banners along the way. Cells become created enemies, which enter
// together once the wave is complete; a death then queues a respawn or, when the counts are spent,
// lets the wave index move on. Waits carry a frame limit, so a wave that hangs fails its test
// instead of looping. Enemies are fetched from the list again after a death, because a respawn is
// a new entry there.
constexpr float kW = BattleHarness::kWinW;
constexpr float kH = BattleHarness::kWinH * 0.84507f;  // the layout height
constexpr float kStep = kW * 0.125f;
constexpr float kUnit = kW * 0.121875f;

// Shared by RecordExit and the wave file test; -1 stands for no exit recorded, so it is set again
// before each case.
int g_exitCode = -1;
void RecordExit(int code) {
    g_exitCode = code;
}

// Kills every enemy on the field each frame until `done`.
bool KillUntil(BattleHarness& h, const std::function<bool()>& done, int maxFrames) {
    // The condition has a side effect: whenever it is asked, it kills first and then calls done,
    // so respawns and later waves fall too without the caller doing anything.
    return h.StepUntil(
        [&] {
            h.KillEnemies();
            return done();
        },
        maxFrames);
}

// Seven columns split into three and four, so the totals grow by 3 and 4 in turn up to 4 * 7 = 28.
// The first three enemies exist before this test steps a frame, which leaves seven steps for the
// other halves.
TEST_F(EnemyTest, AWaveIsCreatedHalfARowPerFrameAndEntersWhenComplete) {
    const std::string full = "1;E3005,1;E3005,1;E3005,1;E3005,1;E3005,1;E3005,1;E3005\n";
    Waves("tag," + full + "," + full + "," + full + "," + full);
    const size_t expected[] = {3, 7, 10, 14, 17, 21, 24, 28};
    for (size_t step = 0; step < 8; ++step) {
        SCOPED_TRACE(step);
        if (step > 0) H().Step(1);
        ASSERT_EQ(E()->GetVecEnemy().size(), expected[step]);
        const bool complete = step == 7;
        // The row moves on after each second half: steps 0 to 6 give 0, 1, 1, 2, 2, 3, 3, and -1
        // says that nothing is left to create.
        EXPECT_EQ(E()->GetCreationRow(), complete ? -1 : static_cast<int>((step + 1) / 2));
        for (EnemyInfo* enemy : E()->GetVecEnemy())
            EXPECT_EQ(enemy->GetState(), complete ? EnemyInfo::kStateEntering : EnemyInfo::kStateCreated);
    }
    EXPECT_EQ(E()->GetVecEnemyMatrix()[0].m_nCount, 0);
    EXPECT_TRUE(UntilOnField(2));  // standing enemies are in place at once
}

TEST_F(EnemyTest, EnemiesTakeTheirCellsAndBlocksTheirSpans) {
    Waves(
        "tag,,1;E1001,,,1;E3005,1;d|E2004,d\n"
        ",,1;b|E2003,b,,,d,d\n"
        ",,b,b\n"
        ",\n");
    ASSERT_TRUE(UntilOnField());
    ASSERT_EQ(E()->GetVecEnemy().size(), 4u);
    struct Placed {
        const char* id;
        unsigned row, column, spanH, spanV;
        float x, y, hitW, hitH;
        bool boss;
    };
    const Placed placed[] = {
        {"E1001", 0, 1, 1, 1, kStep + kStep, kH * 0.8541667f, kUnit * 0.5f, kUnit, false},
        {"E3005", 0, 4, 1, 1, kStep + 4 * kStep, kH * 0.8541667f, kUnit * 0.5f, kUnit, false},
        // Centred between its four cells.
        {"E2004", 0, 5, 2, 2, kStep + 5.5f * kStep, kH * 0.8541667f - 0.5f * kStep, kUnit, 2 * kUnit, false},
        {"E2003", 1, 1, 2, 2, kStep + 1.5f * kStep, kH * 0.8541667f - 1.5f * kStep, kUnit, 2.5f * kUnit,
         true},
    };
    for (const Placed& p : placed) {
        SCOPED_TRACE(p.id);
        EnemyInfo* enemy = nullptr;
        // Looked up by id, so the table does not depend on the order of creation; each id may
        // therefore stand only once in the wave.
        for (EnemyInfo* e : E()->GetVecEnemy())
            if (e->GetID() == p.id) enemy = e;
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(enemy->GetRow(), p.row);
        EXPECT_EQ(enemy->GetColumn(), p.column);
        EXPECT_EQ(enemy->GetSpanH(), p.spanH);
        EXPECT_EQ(enemy->GetSpanV(), p.spanV);
        EXPECT_NEAR(enemy->GetNode()->GetPositionX(), p.x, 0.01);
        EXPECT_NEAR(enemy->GetNode()->GetPositionY(), p.y, 0.01);
        EXPECT_NEAR(enemy->GetNode()->GetWidth(), p.hitW, 0.01);
        EXPECT_NEAR(enemy->GetNode()->GetHeight(), p.hitH, 0.01);
        EXPECT_NEAR(enemy->GetNode()->GetOffsetPointY(), kH * 0.0375f, 0.01);
        EXPECT_EQ(enemy->GetNode()->GetZOrder(), static_cast<int>(p.row));
        EXPECT_EQ(enemy->IsBoss(), p.boss);
    }
    // The covered cells made nothing, and the wave's count is used up.
    EXPECT_EQ(E()->GetVecEnemyMatrix()[0].m_nCount, 0);
}

// The layout height is 0.84507 of the window's, so the window ends at about 1.183 layout heights
// and the start at 1.2708 is above it. The way down to 0.8541667 is 0.41667, which at 0.0104167 a
// frame takes 40 frames.
TEST_F(EnemyTest, AnEnemyThatSlidesInStartsAboveTheWindow) {
    OneRow(",,,1;E1001");
    H().Step(7);
    EnemyInfo* enemy = First();
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->GetState(), EnemyInfo::kStateEntering);
    EXPECT_NEAR(enemy->GetNode()->GetPositionY(), kH * 1.2708330f, 0.01);
    const float before = enemy->GetNode()->GetPositionY();
    H().Step(1);
    EXPECT_NEAR(before - enemy->GetNode()->GetPositionY(), kH * 0.0104167f, 0.01);
    ASSERT_TRUE(UntilOnField());
    EXPECT_NEAR(enemy->GetNode()->GetPositionY(), kH * 0.8541667f, 0.01);
    EXPECT_EQ(enemy->GetEntered(), 1);
}

// The second row has its marker in column 5 only, yet the block is 2 by 2: the width is read along
// the first row and the height down the first column.
TEST_F(EnemyTest, ABlockReachingTheLastColumnHasTheWidthOfItsFirstRow) {
    Waves("tag,,,,,,1;d|E2004,d\n,,,,,,d\n,\n,\n");
    ASSERT_TRUE(UntilOnField());
    ASSERT_EQ(E()->GetVecEnemy().size(), 1u);
    EXPECT_EQ(First()->GetSpanH(), 2u);
    EXPECT_EQ(First()->GetSpanV(), 2u);
}

// A wave ends only when its count is used up, so counts that can bring no enemy must go at once or
// the battle would wait forever. In the first case the total is 3 + 1 = 4: the missing id takes
// off 3 and the created E3005 takes off 1. In the last, the covered cells take off 1 + 2.
TEST_F(EnemyTest, ACellThatMakesNothingTakesItsWholeCountOffTheWave) {
    struct CountCase {
        const char* name;
        const char* cells;  // row 0
        size_t enemies;
    };
    const CountCase cases[] = {
        {"no Enemy row", "3;E9999,1;E3005", 1},
        {"an unknown code", "2;x|E3005,1;E3005", 1},
        {"a random cell drawing a missing id", "4;r|E9999", 0},
        {"counts on covered cells", "1;d|E2004,1;d,2;d", 1},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        OneRow(c.cells);
        H().Step(8);
        EXPECT_EQ(E()->GetVecEnemy().size(), c.enemies);
        EXPECT_EQ(E()->GetVecEnemyMatrix()[0].m_nCount, 0);
        // So the wave ends once its enemies are gone.
        EXPECT_TRUE(KillUntil(
            H(), [this] { return E()->GetWaveIndex() == 1; }, 600));
        EXPECT_TRUE(E()->GetVecEnemy().empty());
        EXPECT_TRUE(E()->GetRefreshList().empty());
    }
}

// The count is the number of lives, the first included: with 3, deaths one and two queue a respawn
// and the third does not. E3005 stays alive throughout, so a list size of 1 means the drawn enemy
// is gone and 2 that it is back.
TEST_F(EnemyTest, ACountedCellBringsItsEnemyBackAfterItsDelayUntilTheCountIsSpent) {
    OneRow(",,1;E3005,,3;r|E1001|E1002");
    ASSERT_TRUE(UntilOnField());
    EnemyInfo* drawn = E()->GetVecEnemy()[1];
    // Id and delay are copied here because the enemy they come from leaves the list at its first
    // death.
    const std::string id = drawn->GetID();
    const float delay = drawn->GetRefreshDelay();
    EXPECT_FLOAT_EQ(delay, id == "E1001" ? 60 : 90);  // RefreshTick 1000 or 1500 ms
    for (int death = 1; death <= 3; ++death) {
        SCOPED_TRACE(death);
        // A respawned enemy is appended, so the drawn one is at the back each time round.
        EnemyInfo* enemy = E()->GetVecEnemy().back();
        ASSERT_EQ(enemy->GetColumn(), 4u);
        EXPECT_EQ(enemy->GetID(), id);  // a random cell's respawn keeps the drawn id
        enemy->SetHP(0);
        ASSERT_TRUE(StepUntil([this] { return E()->GetVecEnemy().size() == 1; }, 300));
        EXPECT_EQ(E()->GetRefreshList().size(), death < 3 ? 1u : 0u);
        EXPECT_EQ(E()->GetWaveIndex(), 0u);  // the wave waits for the last of them
        if (death == 3) break;
        int waited = 0;
        ASSERT_TRUE(StepUntil(
            [&] {
                ++waited;
                return E()->GetVecEnemy().size() == 2;
            },
            300));
        EXPECT_NEAR(waited, delay, 1);
        EXPECT_EQ(E()->GetVecEnemy().back()->GetState(), EnemyInfo::kStateEntering);  // it enters at once
        ASSERT_TRUE(UntilOnField());
    }
    E()->GetVecEnemy().front()->SetHP(0);
    EXPECT_TRUE(StepUntil([this] { return E()->GetWaveIndex() == 1; }, 300));
}

// The covered cells are not read as new enemies on a respawn; the single queued entry has to
// restore span, kind and position by itself.
TEST_F(EnemyTest, ALargeEnemyRespawnsWithItsSpan) {
    Waves("tag,2;d|E1001,d\n,d,d\n,\n,\n");
    ASSERT_TRUE(UntilOnField());
    const float x = First()->GetNode()->GetPositionX();
    First()->SetHP(0);
    ASSERT_TRUE(StepUntil([this] { return E()->GetRefreshList().size() == 1; }, 300));
    ASSERT_TRUE(StepUntil([this] { return !E()->GetVecEnemy().empty(); }, 300));
    EXPECT_EQ(First()->GetSpanH(), 2u);
    EXPECT_EQ(First()->GetSpanV(), 2u);
    EXPECT_TRUE(First()->IsLarge());
    EXPECT_NEAR(First()->GetNode()->GetPositionX(), x, 0.01);
}

// The banner is chosen by the wave to come: the second wave has no boss and gets the sliding one,
// the third has a b cell and gets the boss banner. The index moves on only after the banner has
// had its time.
TEST_F(EnemyTest, ANewWaveIsAnnouncedByTheSlidingBannerAndABossWaveByItsOwnWithTheBossMusic) {
    Waves(
        "tag,1;E3005\n,\n,\n,\n"
        "tag,1;E3005\n,\n,\n,\n"
        "tag,1;b|E2003,b\n,b,b\n,\n,\n");
    ASSERT_TRUE(UntilOnField());
    First()->SetHP(0);
    ASSERT_TRUE(StepUntil([this] { return E()->GetBannerState() == EnemyManager::kBannerSlideIn; }, 300));
    EXPECT_FLOAT_EQ(E()->GetWaveBanner()->GetPositionX(), -kW * 0.5f);
    EXPECT_FLOAT_EQ(E()->GetWaveBanner()->GetPositionY(), kH * 0.6f);
    // From -0.5 to 0.55 of the width is 1.05, and 1.05 / 0.08 = 13.125, so the slide needs 14
    // frames; 1.2 s at 60 frames a second are 72 more.
    int frames = 0;
    ASSERT_TRUE(StepUntil(
        [&] {
            ++frames;
            return E()->GetWaveIndex() == 1;
        },
        300));
    // The slide to 0.55 of the width at 0.08 of it a frame, then 1.2 s of hold.
    EXPECT_NEAR(frames, 14 + 72 + 1, 2);
    // The new wave begins while the banner is still leaving, so the index changes before the
    // banner is idle.
    EXPECT_EQ(E()->GetBannerState(), EnemyManager::kBannerSlideOut);
    ASSERT_TRUE(StepUntil([this] { return E()->GetBannerState() == EnemyManager::kBannerIdle; }, 300));
    EXPECT_EQ(E()->GetWaveBanner()->GetSprite(), nullptr);

    ASSERT_TRUE(UntilOnField());
    First()->SetHP(0);
    ASSERT_TRUE(StepUntil([this] { return E()->GetBannerState() == EnemyManager::kBannerBoss; }, 300));
    EXPECT_NE(E()->GetBossBanner()->GetSprite(), nullptr);
    EXPECT_NE(engine::AudioEngine::getInstance().currentMusic().find("music_boss"), std::string::npos);
    ASSERT_TRUE(StepUntil([this] { return E()->GetWaveIndex() == 2; }, 300));
    EXPECT_EQ(E()->GetBossBanner()->GetSprite(), nullptr);
    ASSERT_TRUE(UntilOnField());
    EXPECT_TRUE(First()->IsBoss());
    First()->SetHP(0);
    // With three waves the indices run from 0 to 2, so 3 means past the last one.
    EXPECT_TRUE(StepUntil([this] { return E()->GetWaveIndex() == 3; }, 300));
    EXPECT_EQ(E()->RefreshEnemy(), EnemyManager::kWavesOver);  // and stays over
    EXPECT_EQ(E()->GetWaveIndex(), 3u);
}

// A serial can be kept across frames where a pointer cannot: after the death the test asks by
// number and no longer uses the pointer. Zero belongs to no enemy, so it can stand for no target.
TEST_F(EnemyTest, EnemiesAreHeldBySerialIdAndNotFoundOnceGone) {
    OneRow("1;E3005,1;E3005");
    ASSERT_TRUE(UntilOnField());
    EnemyInfo* first = E()->GetVecEnemy()[0];
    const uint32_t serial = first->GetSerial();
    const uint32_t other = E()->GetVecEnemy()[1]->GetSerial();
    EXPECT_NE(serial, 0u);
    EXPECT_NE(serial, other);
    EXPECT_EQ(E()->FindEnemy(serial), first);
    EXPECT_TRUE(E()->IsLive(first));
    first->SetHP(0);
    ASSERT_TRUE(StepUntil([this] { return E()->GetVecEnemy().size() == 1; }, 300));
    EXPECT_EQ(E()->FindEnemy(serial), nullptr);
    EXPECT_NE(E()->FindEnemy(other), nullptr);
    EXPECT_EQ(E()->FindEnemy(0), nullptr);
}

TEST_F(EnemyTest, AWaveFileThatCannotBeReadEndsTheProcessWithAFailureCodeNamingTheStage) {
    // RecordExit returns to its caller, so Init runs on to its return value and the test process
    // survives to check the code.
    exit_seam::SetExit(RecordExit);
    struct FileCase {
        const char* name;
        const char* key;
        const char* path;
    };
    const FileCase cases[] = {
        {"missing from the pack", "s99999-1.csv", "s99999-1.csv"},
        {"lacking the stage", "s10001-2.csv", "s10001-1.csv"},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        g_exitCode = -1;
        testenv::LogCapture log;
        EnemyManager other;
        EXPECT_EQ(other.Init(c.key, c.path, nullptr, nullptr), 0);
        EXPECT_EQ(g_exitCode, kExitStageDataFailed);
        EXPECT_TRUE(log.contains("!InitEnemyMatrix"));
        EXPECT_TRUE(log.contains(c.key));
    }
    // The exit function is global and must not stay replaced for later tests. The loop above uses
    // only EXPECT, so no failed check can return before this line.
    exit_seam::SetExit(nullptr);
    EXPECT_FALSE(E()->InitEnemyMatrixText(kKey, ""));
}

// A whole sample stage: three waves, a respawn, a random cell, a palisade and the boss, played by killing
// every enemy that stands on the field.
TEST_F(BattleTest, TheSampleStageIsWonOnceItsLastWaveFalls) {
    ASSERT_NE(H().Open("s10001-1"), nullptr);
    EnemyManager* e = H().Manager()->GetStageManager()->GetEnemyManager();
    ASSERT_EQ(e->GetVecEnemyMatrix().size(), 3u);
    EXPECT_EQ(e->GetTotalCount(), 9);
    EXPECT_TRUE(e->GetVecEnemyMatrix()[2].m_bBoss);
    EXPECT_EQ(e->GetClearType()->GetTargetNum(), 0);
    // Gives the stage 3600 frames, a minute at 60 a second, to get through entries, respawn delays
    // and banners.
    EXPECT_TRUE(KillUntil(
        H(), [] { return StageManager::s_bStagePass; }, 60 * 60));
    EXPECT_EQ(e->GetWaveIndex(), 3u);
    EXPECT_EQ(e->GetClearType()->GetTargetNum(), 9);  // every kill counted, the respawn's too
}

}  // namespace
}  // namespace battletest
