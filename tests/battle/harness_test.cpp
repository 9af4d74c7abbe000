// What the harness offers the battle tests: touches through the game layers' dispatch, and a battle random
// source that replays from its seed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleHarness.h"
#include "battle/BattleManager.h"
#include "battle/BattleRandom.h"
#include "engine/Geometry.h"
#include "ui/CCGameLayer.h"
#include "ui/CCTransform.h"

namespace battletest {
namespace {

// Checks touch delivery and random draws, mostly on a battle opened from the sample stage. A touch
// goes to the layers in order of priority number and stops at the first probe that takes it. The
// random source is one shared instance that is seeded when a battle opens, so a test has to set or
// clear the fixed seed before Open, and each draw moves the sequence on for whoever draws next.
TEST_F(BattleTest, TouchesReachTheBattleLayersThroughTheDispatch) {
    ASSERT_NE(H().Open("s10001-1"), nullptr);
    CCGameLayer* board = BattleManager::create(8300, nullptr);
    CCGameLayer* top = BattleManager::create(3000, nullptr);
    TouchProbe piece(board, 320, 300);
    TouchProbe panel(top, 320, 300);
    TouchProbe elsewhere(board, 100, 900);
    H().Touch(0, 320, 300);
    H().Step(1);
    H().Touch(2, 320, 300);
    H().Step(1);
    // The lower priority number is offered the touch first.
    EXPECT_EQ(panel.log, "be");
    EXPECT_EQ(piece.log, "");
    EXPECT_EQ(elsewhere.log, "");
    // With the upper probe gone, the same touch falls through to the board, and without a frame
    // stepped in between.
    top->DelTouchTransform(&panel);
    H().Touch(0, 320, 300);
    H().Touch(2, 320, 300);
    EXPECT_EQ(piece.log, "be");
}

std::vector<long> Draws(int n) {
    std::vector<long> out;
    for (int i = 0; i < n; ++i) out.push_back(BattleRandom::Instance().Draw());
    return out;
}

TEST_F(BattleTest, ABattleReplaysFromItsSeed) {
    H().SetSeed(42);
    ASSERT_NE(H().Open("s10001-1"), nullptr);
    EXPECT_EQ(BattleRandom::Instance().GetSeed(), 42u);
    // Taken straight after Open, so these are the values that follow the seeding, apart from what
    // Open itself drew.
    const std::vector<long> first = Draws(16);
    // Running the battle does not reseed it.
    H().Step(30);
    EXPECT_NE(Draws(16), first);

    ASSERT_NE(H().Open("s10001-1"), nullptr);
    EXPECT_EQ(Draws(16), first);

    H().SetSeed(43);
    ASSERT_NE(H().Open("s10001-1"), nullptr);
    EXPECT_NE(Draws(16), first);
}

TEST_F(BattleTest, WithoutAFixedSeedTheWallClockSeedsTheBattle) {
    BattleRandom::ClearFixedSeed();
    ASSERT_NE(H().Open("s10001-1"), nullptr);
    const uint64_t seed = BattleRandom::Instance().GetSeed();
    // Moves the clock by one millisecond; otherwise both battles could open at the same time and
    // get the same seed.
    H().Stall(1);
    ASSERT_NE(H().Open("s10001-1"), nullptr);
    EXPECT_NE(BattleRandom::Instance().GetSeed(), seed);
}

// The fixed seed makes the hit count repeatable. A rate is given in ten thousandths, so 2500
// should hit about 500 times in 2000, and the limits leave 150 on either side.
TEST(BattleRandom, DrawsStayInTheirRanges) {
    BattleRandom& r = BattleRandom::Instance();
    r.Seed(7);
    int hits = 0;
    for (int i = 0; i < 2000; ++i) {
        const long d = r.Draw();
        EXPECT_GE(d, 0);
        EXPECT_LT(d, 1L << 31);
        const int b = r.Below(6);
        EXPECT_GE(b, 0);
        EXPECT_LT(b, 6);
        if (r.IsRateWan(2500)) ++hits;
    }
    // An empty or negative range gives 0 instead of a division by zero or a negative result.
    EXPECT_EQ(r.Below(0), 0);
    EXPECT_EQ(r.Below(-3), 0);
    EXPECT_FALSE(r.IsRateWan(0));
    EXPECT_TRUE(r.IsRateWan(10000));
    EXPECT_GT(hits, 350);  // about a quarter of 2000
    EXPECT_LT(hits, 650);
}

}  // namespace
}  // namespace battletest
