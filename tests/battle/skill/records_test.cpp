// Reading the Skill and Status rows: level-scaled cells, milliseconds as nominal frames, lists, and the two
// records a launch makes of its rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkillFixture.h"
#include "battle/skill/GeneralSkillInfo.h"
#include "battle/skill/GeneralStatusInfo.h"
#include "battle/skill/SkillCell.h"
#include "foundation/QvoFileUtil.h"
#include "ui/pictures/CCAnimeEx.h"

namespace battletest {
namespace {

// The number after the bar is added once for each level above the first: "100|10" at level 5 is
// 100 + 4 x 10 = 140. Without a bar the level changes nothing, and an empty part or a cell that is
// no number counts as 0.
TEST(SkillCell, LevelScaledCellsGiveAPlusLevelMinusOneTimesB) {
    struct Case {
        const char* cell;
        int level;
        double value;
    } const cases[] = {
        {"100|10", 1, 100},  {"100|10", 5, 140},  {"100", 1, 100},      {"100", 7, 100}, {"", 3, 0},
        {"2.5|0.1", 3, 2.7}, {"-0.05", 4, -0.05}, {"0.3|-0.1", 2, 0.2}, {"10|", 4, 10},  {"abc", 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cell) + " at level " + std::to_string(c.level));
        // Sums such as 2.5 + 2 x 0.1 are not exact in binary, hence the tolerance instead of an
        // equality.
        EXPECT_NEAR(SkillCell::LevelScaled(c.cell, c.level), c.value, 1e-9);
    }
}

TEST(SkillCell, MillisecondsBecomeNominalFramesOfTheNominalRate) {
    // The conversion reads this static at each call, so the same 1000 ms give 60 frames and then
    // 30. It is shared with the other tests of the process and has to be put back at the end.
    const int nominal = CCAnimeEx::s_fps;
    EXPECT_FLOAT_EQ(SkillCell::MsToFrames(1000), 60);
    EXPECT_FLOAT_EQ(SkillCell::MsToFrames(750), 45);
    EXPECT_FLOAT_EQ(SkillCell::MsToFrames(0), 0);
    CCAnimeEx::s_fps = 30;
    EXPECT_FLOAT_EQ(SkillCell::MsToFrames(1000), 30);
    // 750 x 30 / 1000: the half frame is kept, not rounded.
    EXPECT_FLOAT_EQ(SkillCell::MsToFrames(750), 22.5f);
    CCAnimeEx::s_fps = nominal;
}

TEST(SkillCell, ListsSplitOnBars) {
    EXPECT_EQ(SkillCell::Ints("3|2"), (std::vector<int>{3, 2}));
    EXPECT_EQ(SkillCell::Ints("0"), (std::vector<int>{0}));
    // An empty cell gives no element at all, unlike "0", which gives one.
    EXPECT_TRUE(SkillCell::Ints("").empty());
    EXPECT_EQ(SkillCell::Texts("SkillFire|1|0"), (std::vector<std::string>{"SkillFire", "1", "0"}));
    EXPECT_TRUE(SkillCell::Texts("").empty());
}

// Builds a table from plain CSV text, which has to go through Encryption before Load takes it. The
// caller owns the table and deletes it. The check is an EXPECT because gtest's ASSERT macros can't
// be used in a function that returns a value.
template <class Table>
Table* Parse(const std::string& csv) {
    auto* table = new Table();
    std::string text = csv;
    QvoFileUtil::Encryption(text);
    EXPECT_TRUE(table->Load("rows.csv", &text));
    return table;
}

TEST(SkillRecords, ASkillRowIsReadAtTheSkillLevel) {
    CSkillTable* table = Parse<CSkillTable>(
        std::string(SkillTest::kSkillTitle) +
        "S,1|2,0|3,5000,2|1,3|0.5,100|20,1.5,500|100,4,3000|1000,13,SkillFire|SkillHeal,800,St,2500,1500,6,"
        "3|2,SkillFire|1|1\n");
    GeneralSkillInfo info;
    // At level 3 a scaled cell "a|b" reads as a + 2 x b.
    info.Init(*FindRow<CSkillTable>(*table, "S"), 3);
    EXPECT_EQ(info.m_sType, 13);
    EXPECT_EQ(info.m_sRectType, 4);
    EXPECT_EQ(info.m_nCount, 4);     // 2 + 2 x 1
    EXPECT_EQ(info.m_nAttCount, 4);  // 3 + 2 x 0.5
    // 100 + 2 x 20.
    EXPECT_FLOAT_EQ(info.m_fValue, 140);
    EXPECT_FLOAT_EQ(info.m_fSpecialMultiple, 1.5f);
    // 500 + 2 x 100.
    EXPECT_EQ(info.m_nEffectCriRate, 700);
    EXPECT_EQ(info.m_nActType, 6);
    EXPECT_EQ(info.m_nStatusRate, 2500);
    EXPECT_FLOAT_EQ(info.m_fStatusTime, 90);      // 1500 ms
    EXPECT_FLOAT_EQ(info.m_fAnimationTime, 800);  // kept in milliseconds
    EXPECT_FLOAT_EQ(info.m_fRectRate, 0.5f);      // (3000 + 2 x 1000) x 0.0001
    // 5000 x 0.0001; the cell has no bar, so the level leaves it alone.
    EXPECT_FLOAT_EQ(info.m_fTargetLevel, 0.5f);
    EXPECT_EQ(info.m_strStatusIndex, "St");
    // The column decides what a bar means: here "3|2" is a list of two, while as a scaled cell it
    // would read 7 at this level.
    EXPECT_EQ(info.m_vecStatusTarget, (std::vector<int>{3, 2}));
    EXPECT_EQ(info.m_vecTargetType, (std::vector<int>{0, 3}));
    EXPECT_EQ(info.m_vecTargetQuality, (std::vector<int>{1, 2}));
    EXPECT_EQ(info.m_vecAnimationResource, (std::vector<std::string>{"SkillFire", "SkillHeal"}));
    EXPECT_EQ(info.m_vecFullScrAniRes, (std::vector<std::string>{"SkillFire", "1", "1"}));
    delete table;
}

TEST(SkillRecords, AStatusRowIsReadAtTheSkillLevel) {
    CSkillStatusTable* table =
        Parse<CSkillStatusTable>(std::string(SkillTest::kStatusTitle) +
                                 "St,2,7,1000|500,5000|1000,3,0.2|0.1,SkillFire|SkillHeal,Next,3000,"
                                 "2000,SkillHeal|2|0\n");
    GeneralStatusInfo info;
    // At level 2 a scaled cell "a|b" is simply a + b, so the interval is 1000 + 500 ms and the
    // rate 5000 + 1000.
    info.Init(*FindRow<CSkillStatusTable>(*table, "St"), 2);
    EXPECT_EQ(info.m_sActType, 2);
    EXPECT_EQ(info.m_nActCondition, 7);
    EXPECT_FLOAT_EQ(info.m_fInterval, 90);  // 1500 ms
    EXPECT_EQ(info.m_nActRate, 6000);
    EXPECT_EQ(info.m_sType, 3);
    EXPECT_NEAR(info.m_fValue, 0.3f, 1e-6);
    EXPECT_EQ(info.m_vecAnimationDur, (std::vector<std::string>{"SkillFire", "SkillHeal"}));
    EXPECT_EQ(info.m_strStatusIndex, "Next");
    EXPECT_EQ(info.m_nStatusRate, 3000);
    // 2000 ms at 60 frames a second.
    EXPECT_FLOAT_EQ(info.m_fStatusTime, 120);
    EXPECT_EQ(info.m_vecFullScrAniRes, (std::vector<std::string>{"SkillHeal", "2", "0"}));
    delete table;
}

}  // namespace
}  // namespace battletest
