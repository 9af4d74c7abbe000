// The frame-rate factor: measured once a second over the last eight seconds, so that battle timers keep real
// time at any frame rate; bounded, so that no frame makes them jump.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "BattleHarness.h"
#include "battle/BattleManager.h"
#include "ui/pictures/CCAnimeEx.h"

namespace battletest {
namespace {

constexpr int kRingSeconds = BattleManager::kRateSamples;

float BattleTime(BattleHarness& h) {
    return h.Manager()->GetBattleCheck()->m_fBattleTime;
}

TEST_F(BattleTest, TheFactorFollowsTheMeasuredRate) {
    struct Case {
        float fps;
        float factor;  // once the ring holds only real samples
    };
    // Steady nominal rate, half of it, and a device faster than nominal (clamped).
    for (const Case c : {Case{60, 1}, Case{30, 2}, Case{120, 1}, Case{20, 3}}) {
        SCOPED_TRACE(c.fps);
        H().SetFrameRate(c.fps);
        ASSERT_NE(H().Open("s10001-1"), nullptr);
        // The first second: the ring starts full of the nominal rate.
        H().Step(static_cast<int>(c.fps) - 2);
        EXPECT_FLOAT_EQ(BattleManager::GetSpeedOfRateFPS(1), 1.0f);
        H().Step(static_cast<int>(c.fps * (kRingSeconds + 1)));
        EXPECT_FLOAT_EQ(BattleManager::GetSpeedOfRateFPS(1), c.factor);
        EXPECT_FLOAT_EQ(BattleManager::GetRateFPS(), 1.0f / c.factor);
        // One real second of battle adds a nominal second of battle time (a faster device runs ahead).
        const float before = BattleTime(H());
        H().Step(static_cast<int>(c.fps));
        EXPECT_NEAR(BattleTime(H()) - before, c.fps * c.factor, 0.01f);
    }
}

TEST_F(BattleTest, AStalledFrameMovesTimersByNoMoreThanTheNominalRate) {
    ASSERT_NE(H().Open("s10001-1"), nullptr);
    H().Step(60 * kRingSeconds);
    // Ten seconds without a frame, then frames again.
    H().Stall(10000);
    float before = BattleTime(H());
    H().Step(1);
    EXPECT_LE(BattleTime(H()) - before, static_cast<float>(CCAnimeEx::s_fps));
    // The window that held the stall counts one frame: the factor moves, but stays small.
    EXPECT_GT(BattleManager::GetSpeedOfRateFPS(1), 1.0f);
    EXPECT_LT(BattleManager::GetSpeedOfRateFPS(1), 2.0f);
    // However long the battle stalls, no frame adds more than the nominal rate.
    for (int i = 0; i < 3 * kRingSeconds; ++i) {
        H().Stall(60000);
        before = BattleTime(H());
        H().Step(1);
        EXPECT_LE(BattleTime(H()) - before, static_cast<float>(CCAnimeEx::s_fps));
    }
    EXPECT_FLOAT_EQ(BattleManager::GetSpeedOfRateFPS(1), static_cast<float>(CCAnimeEx::s_fps));
}

TEST_F(BattleTest, TheFactorIsBoundedWhateverTheMeasuredRateHolds) {
    const float nominal = static_cast<float>(CCAnimeEx::s_fps);
    const float saved = CCAnimeEx::s_tickCount;
    struct Case {
        float measured, factor;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Case c : {Case{0, nominal}, Case{-5, nominal}, Case{nan, nominal}, Case{0.5f, nominal},
                         Case{1, nominal}, Case{15, 4}, Case{600, 1}}) {
        SCOPED_TRACE(c.measured);
        CCAnimeEx::s_tickCount = c.measured;
        EXPECT_FLOAT_EQ(BattleManager::GetSpeedOfRateFPS(1), c.factor);
        EXPECT_FLOAT_EQ(BattleManager::GetSpeedOfRateFPS(3), 3 * c.factor);
    }
    CCAnimeEx::s_tickCount = saved;
}

TEST_F(BattleTest, AStartRateCanBeInjected) {
    H().SetFrameRate(30);
    ASSERT_NE(H().Open("s10001-1"), nullptr);
    BattleManager::ResetRateSampler(30);
    EXPECT_FLOAT_EQ(BattleManager::GetSpeedOfRateFPS(1), 2.0f);
    // At half the nominal rate from the first frame: 30 frames are one nominal second.
    const float before = BattleTime(H());
    H().Step(30);
    EXPECT_FLOAT_EQ(BattleTime(H()) - before, 60.0f);
    EXPECT_FLOAT_EQ(BattleManager::GetSpeedOfRateFPS(1), 2.0f);
}

}  // namespace
}  // namespace battletest
