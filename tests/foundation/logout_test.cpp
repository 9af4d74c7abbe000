/*
 * Checks the daily log file of CLogOut: how its name is built, when it changes to a new day, and
 * what reaches it. A fake wall clock replaces the real one, so dates and times in names and lines
 * are fixed and a test can step past midnight by raising g_now.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "foundation/CLogOut.h"
#include "foundation/QvoFileUtil.h"
#include "foundation/QvoTimeUtil.h"
#include "support/TestEnv.h"

namespace {

int64_t g_now = 0;
void FakeWall(int64_t* s, int64_t* us) {
    *s = g_now;
    *us = 0;
}

class LogOutTest : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Set before any log is opened, since the constructor already puts the date in the file
        // name.
        clock_seam::SetWall(FakeWall);
        g_now = testenv::LocalTime(2026, 3, 9, 12, 0, 0);
    }
    std::string Read(const std::string& name) const {
        // loadFile leaves this text alone when the file is absent, so a missing file differs from
        // an empty one.
        std::string text = "<missing>";
        QvoFileUtil::loadFile(m_writable.path() + name, text);
        return text;
    }
};

}  // namespace

TEST_F(LogOutTest, DayFileNameTakesTheDateBeforeTheLastDot) {
    struct Case {
        const char* name;
        const char* file;
    };
    // An empty name falls back to GameLog with .log, and a name without a dot gets the date at its
    // end.
    const Case cases[] = {
        {"", "GameLog_20260309.log"},
        {"Trace", "Trace_20260309"},
        {"run.v2.txt", "run.v2_20260309.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CLogOut log(c.name);
        EXPECT_TRUE(log.IsOpen());
        EXPECT_EQ(log.GetPath(), m_writable.path() + c.file);
        EXPECT_EQ(Read(c.file), "");  // created empty at once
    }
    ASSERT_TRUE(testenv::WriteFile(m_writable.path() + "GameLog_20260309.log", "earlier\n"));
    CLogOut again("");
    EXPECT_EQ(Read("GameLog_20260309.log"), "earlier\n");  // an existing day file is kept
}

TEST_F(LogOutTest, LineAfterMidnightGoesToTheNewDaysFile) {
    g_now = testenv::LocalTime(2026, 12, 31, 23, 59, 58);
    CLogOut log("");
    testenv::LogCapture engineLog;
    log.LogOut("gold %d", 5);
    g_now += 3;  // 00:00:01 of the next year
    log.LogOut("%s", "after");
    // The log is still open here, so a line must have reached the file when LogOut returns.
    EXPECT_EQ(Read("GameLog_20261231.log"), "20261231 23:59:58 gold 5\n");
    EXPECT_EQ(Read("GameLog_20270101.log"), "20270101 00:00:01 after\n");
    EXPECT_EQ(log.GetPath(), m_writable.path() + "GameLog_20270101.log");
    EXPECT_TRUE(engineLog.contains("gold 5"));
    EXPECT_EQ(CLogOut::GetTimestampStr(), "20270101_00:00:01 ");
}

TEST_F(LogOutTest, LongLinesAreCutAndLevelZeroWritesNothingToTheFile) {
    CLogOut log("");
    log.LogOut("%s", std::string(5000, 'a').c_str());
    const std::string text = Read("GameLog_20260309.log");
    // 18 characters of date and time, 1023 of text and the line end make 1042.
    EXPECT_EQ(text.size(), std::string("20260309 12:00:00 ").size() + 1023 + 1);

    // Level 0 silences the file alone; the engine log still gets the line.
    log.SetLogLevel(0);
    testenv::LogCapture engineLog;
    log.LogOut("quiet");
    log.LogOut(nullptr);
    EXPECT_EQ(Read("GameLog_20260309.log"), text);
    EXPECT_TRUE(engineLog.contains("quiet"));
}
