/*
 * Tests the small helpers for time, random rates, text, debug output, frame counting and thread
 * control. Clock and random tests install a fake function through a seam and then steer it by
 * setting the globals it reads, which makes wraps and limits exact. These globals keep their
 * values between tests, so a test sets the ones it uses before the calls that depend on them.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "engine/FileUtils.h"
#include "foundation/CCLockEx.h"
#include "foundation/CCSemaphore.h"
#include "foundation/QvoFileUtil.h"
#include "foundation/QvoMath.h"
#include "foundation/QvoTimeUtil.h"
#include "foundation/StringUtil.h"
#include "foundation/TimeFrameTest.h"
#include "model/GameInfo.h"
#include "support/TestEnv.h"

namespace {
uint32_t g_tick = 0;
uint32_t FakeTick() {
    return g_tick;
}
int64_t g_wallSec = 0, g_wallUsec = 0;
void FakeWall(int64_t* s, int64_t* us) {
    *s = g_wallSec;
    *us = g_wallUsec;
}
std::vector<long> g_draws;
// Assigning g_draws does not reset this, so tests set it to 0 to start at the first draw again.
size_t g_drawIndex = 0;
// Starts over at the end of the list, so two values serve any number of calls. The list must not
// be empty, since its size is the divisor.
long FakeDraw() {
    return g_draws[g_drawIndex++ % g_draws.size()];
}

class UtilsTest : public testenv::EngineTest {};
}  // namespace

TEST_F(UtilsTest, TickDifferencesSurviveTheThirtyTwoBitWrap) {
    clock_seam::SetTick(FakeTick);
    // 256 ticks before the wrap; the later value is 256 after it, which makes the expected 512. A
    // plain 64-bit subtraction would give a huge number, as the upper half of the count stays 0.
    g_tick = 0xFFFFFF00u;
    const uint64_t before = QvoTimeUtil::GetTickCount();
    EXPECT_EQ(before >> 32, 0u);
    g_tick = 0x00000100u;  // wrapped
    EXPECT_DOUBLE_EQ(QvoTimeUtil::GetTickMinus(before), 512.0);
    EXPECT_DOUBLE_EQ(QvoTimeUtil::GetTickMinus(before, QvoTimeUtil::GetTickCount()), 512.0);
    // A moment set ahead has not been reached yet.
    EXPECT_DOUBLE_EQ(QvoTimeUtil::GetTickMinus(QvoTimeUtil::GetTickCount() + 500), -500.0);
}

TEST_F(UtilsTest, MillisecondNowWrapsWithoutOverflow) {
    clock_seam::SetWall(FakeWall);
    // With the 200 ms this is 4294967200, 96 below 2^32, which reads as -96 in an int. The second
    // moment, 4294968100, wraps to 804, and from -96 to 804 is 900.
    g_wallSec = 4294967;  // 4294967000 ms: past the signed 32-bit range
    g_wallUsec = 200000;
    const int a = millisecondNow();
    g_wallSec = 4294968;  // wraps past 2^32
    g_wallUsec = 100000;
    const int b = millisecondNow();
    EXPECT_EQ(MillisecondsBetween(a, b), 900);
}

TEST_F(UtilsTest, RealTickCountAdvances) {
    const uint64_t a = QvoTimeUtil::GetTickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    // The real clock runs here, so only bounds can be checked; the upper one is wide to allow for
    // a busy machine.
    EXPECT_GE(QvoTimeUtil::GetTickMinus(a), 20.0);  // at least the sleep, less one step of the clock
    EXPECT_LE(QvoTimeUtil::GetTickMinus(a), 5000.0);
}

TEST_F(UtilsTest, CalendarDaysAndWeekdays) {
    // The cases below show that the calendar date decides and not the distance: one second across
    // midnight is another day, while 00:01 and 23:59 are the same one.
    const time_t midnight = testenv::LocalTime(2014, 5, 6, 0, 0, 0);  // a Tuesday
    EXPECT_FALSE(QvoTimeUtil::IsCurDay(midnight, midnight - 1));
    EXPECT_TRUE(QvoTimeUtil::IsCurDay(testenv::LocalTime(2014, 5, 6, 23, 59, 0),
                                      testenv::LocalTime(2014, 5, 6, 0, 1, 0)));
    EXPECT_FALSE(QvoTimeUtil::IsCurDay(midnight + 86401, midnight));
    // One week apart: same weekday, different day.
    EXPECT_FALSE(QvoTimeUtil::IsCurDay(testenv::LocalTime(2014, 5, 13, 10, 0, 0),
                                       testenv::LocalTime(2014, 5, 6, 10, 0, 0)));
    // Sunday counts as 7, unlike the 0 of the C library's tm_wday.
    EXPECT_EQ(QvoTimeUtil::GetWeekNum(testenv::LocalTime(2014, 5, 4, 12, 0, 0)), 7);  // Sunday
    EXPECT_EQ(QvoTimeUtil::GetWeekNum(testenv::LocalTime(2014, 5, 5, 12, 0, 0)), 1);  // Monday
}

TEST_F(UtilsTest, TimeTexts) {
    const time_t t = testenv::LocalTime(2014, 5, 6, 9, 5, 3);
    EXPECT_EQ(QvoTimeUtil::generateTimeString(t), "2014-05-06 09:05:03");
    int y = 2014, m = 5, d = 6;
    // Built from separate numbers, the date gets no leading zeros, unlike the text made from a
    // time above.
    EXPECT_EQ(QvoTimeUtil::generateTimeString(y, m, d), "2014-5-6");
    std::string out = "unchanged";
    // A negative time leaves the output as it was.
    QvoTimeUtil::dispTime(-1, out);
    EXPECT_EQ(out, "unchanged");
    QvoTimeUtil::dispTime(t, out);
    EXPECT_EQ(out.substr(0, 11), "2014/05/06 ");
}

TEST_F(UtilsTest, DateParser) {
    struct Case {
        const char* text;
        bool ok;
        int y, m, d;
    };
    // Either separator works and a time may follow after a space, but "0600" is not cut down to
    // day 06. A year of 1999, a month of 13 and a missing day are refused.
    const Case cases[] = {
        {"2014-05-06", true, 2014, 5, 6}, {"2014/5/6 10:00", true, 2014, 5, 6},
        {"1999-05-06", false, 0, 0, 0},   {"2014-13-06", false, 0, 0, 0},
        {"2014-05", false, 0, 0, 0},      {"14-05-06xx", false, 0, 0, 0},
        {"2014-05-0600", false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int y = 0, m = 0, d = 0;
        EXPECT_EQ(QvoTimeUtil::parseTimeString(c.text, y, m, d), c.ok);
        // The numbers are compared only after a success; what a failed parse leaves in them is not
        // tested.
        if (c.ok) {
            EXPECT_EQ(std::vector<int>({y, m, d}), std::vector<int>({c.y, c.m, c.d}));
        }
    }
}

TEST_F(UtilsTest, RandIsNeverNegativeAndRatesPerTenThousand) {
    random_seam::SetDraw(FakeDraw);
    // This value has no positive counterpart in an int, so taking its absolute value would
    // overflow; INT_MAX is expected instead.
    g_draws = {0x7FFF8000, 0};  // (r1 << 16) | r2 == 0x80000000, the smallest 32-bit value
    g_drawIndex = 0;
    EXPECT_EQ(QvoMath::Rand(), INT_MAX);
    g_draws = {0, 9999};
    g_drawIndex = 0;
    EXPECT_EQ(QvoMath::Rand(), 9999);
    // Rate 0 must fail and rate 10000 must pass at both ends of the range and in the middle. The
    // index is reset before each call so that both see the same pair of draws.
    for (long draw : {0L, 9999L, 5000L}) {
        g_draws = {0, draw};
        g_drawIndex = 0;
        EXPECT_FALSE(QvoMath::IsRateWan(0));
        g_drawIndex = 0;
        EXPECT_TRUE(QvoMath::IsRateWan(10000));
    }
    // The draw must be below the rate: 4999 passes at 5000 and fails at 4999.
    g_draws = {0, 4999};
    g_drawIndex = 0;
    EXPECT_TRUE(QvoMath::IsRateWan(5000));
    g_drawIndex = 0;
    EXPECT_FALSE(QvoMath::IsRateWan(4999));
    EXPECT_FALSE(QvoMath::IsRate(0.5f, 0));
    EXPECT_FALSE(QvoMath::IsRate(1, 0));
}

TEST(StringUtil, IntegerText) {
    // Negating INT_MIN overflows an int, so the digits can't be made by simply flipping the sign
    // first.
    EXPECT_EQ(Itos(INT_MIN), "-2147483648");
    EXPECT_EQ(Itos(-15), "-15");
    EXPECT_EQ(Itos(0), "0");
}

TEST(StringUtil, SplitRules) {
    struct Case {
        const char* text;
        char sep;
        bool skip;
        std::vector<std::string> pieces;
    };
    // When empty pieces are kept, there is one piece more than there are separators, so "" gives
    // one and "a,,b," gives four.
    const Case cases[] = {
        {"", ',', false, {""}},
        {"", ',', true, {}},
        {"a||b", '|', true, {"a", "b"}},
        {"a||b", '|', false, {"a", "", "b"}},
        {"a,,b,", ',', false, {"a", "", "b", ""}},
        {"a,,b,", ',', true, {"a", "b"}},
        {"abc", ',', false, {"abc"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.skip ? " skipping" : " keeping"));
        EXPECT_EQ(SplitString(c.text, c.sep, c.skip), c.pieces);
    }
    // This form appends to the caller's list and does not clear it.
    std::vector<std::string> out{"kept"};
    SplitString("x|y", out, '|', true);
    EXPECT_EQ(out, (std::vector<std::string>{"kept", "x", "y"}));
}

TEST(StringUtil, EraseAndReplaceEveryOccurrence) {
    // A single pass: removing the middle "ab" joins a new "ab", which stays.
    EXPECT_EQ(ReStrErase("aabb", "ab"), "ab");
    EXPECT_EQ(ReStrErase("icon.png.png", ".png"), "icon");
    EXPECT_EQ(ReStrErase("text", ""), "text");
    EXPECT_EQ(ReStrReplace("100", "0", "1"), "111");
    EXPECT_EQ(ReStrReplace("aa", "a", "aa"), "aaaa");  // continues after the inserted text
    std::string s = "abc";
    // Changes s itself; with the only "b" removed, the returned position is npos.
    EXPECT_EQ(StrErase(s, "b"), std::string::npos);
    EXPECT_EQ(s, "ac");
}

TEST_F(UtilsTest, DebugLinesAppendToTestFile) {
    GameInfo::s_gameInfo.m_gameConfig.Init();
    SaveTestFile("first");
    SaveTestFile("second");
    std::string text;
    ASSERT_TRUE(QvoFileUtil::loadFile(m_writable.path() + "test.txt", text));
    EXPECT_NE(text.find(": first\r\n"), std::string::npos);
    EXPECT_NE(text.find(": second\r\n"), std::string::npos);
    EXPECT_LT(text.find("first"), text.find("second"));
}

// Without a writable folder the line goes nowhere: never into the folder the process was started in.
TEST_F(UtilsTest, DebugLinesNeedTheWritableFolder) {
    testenv::TempDir started;
    // The working folder belongs to the whole process, so it is saved here and restored before the
    // temporary folder goes away at the end of the scope.
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(started.path().c_str()), 0);
    engine::FileUtils::getInstance().setWritablePath("");
    GameInfo::s_gameInfo.m_gameConfig.Init();
    SaveTestFile("nowhere");
    // Looked up now but checked last, once the working folder, the writable path and the config
    // are back in place for later tests.
    const bool written = QvoFileUtil::isFileExist(started.path() + "test.txt");
    ASSERT_EQ(chdir(previous), 0);
    engine::FileUtils::getInstance().setWritablePath(m_writable.path());
    GameInfo::s_gameInfo.m_gameConfig.Init();
    EXPECT_FALSE(written);
}

TEST_F(UtilsTest, FrameProbeCountsFramesPerSecond) {
    clock_seam::SetTick(FakeTick);
    g_tick = 1000;
    testenv::LogCapture log;
    TimeFrameTest probe;
    probe.Init("fps%");
    // The tick stands still, so the ten frames are only counted and nothing is reported yet.
    for (int i = 0; i < 10; ++i) probe.Run();
    EXPECT_EQ(probe.GetCounter(), 10u);
    // 1001 ms after the start. The eleventh call is counted first, then reported, and the counter
    // returns to 0. The percent sign in the name has to reach the log as plain text.
    g_tick = 2001;
    probe.Run();
    EXPECT_EQ(probe.GetCounter(), 0u);
    EXPECT_TRUE(log.contains("fps%(count = 11)"));
    probe.SetBeginTime("load");
    // 2251 - 2001, the tick when SetBeginTime was called, gives the cost of 250.
    g_tick = 2251;
    probe.PrintEndTime();
    EXPECT_TRUE(log.contains("load [ cost = 250 ]"));
}

TEST(LockAndSemaphore, SemaphoreHandsOverPostsAndLockGuardsACounter) {
    CCSemaphore sem;
    CCLockEx lock;
    int counter = 0;
    std::vector<std::thread> workers;
    // 4 workers with 1000 waits each need exactly the 4000 posts below; with fewer, a worker would
    // wait forever and join would hang.
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([&] {
            for (int i = 0; i < 1000; ++i) {
                sem.Wait();
                // The semaphore can let several workers through at once, so the increment needs
                // the lock or counts would be lost.
                lock.Lock();
                ++counter;
                lock.UnLock();
            }
        });
    }
    for (int i = 0; i < 4000; ++i) sem.Post();
    // The counter is read without the lock, which is only valid after all workers have been
    // joined.
    for (auto& t : workers) t.join();
    EXPECT_EQ(counter, 4000);
}
