// The battle statistics and the battle-clear record built from them.
#include <gtest/gtest.h>

#include "battle/BattleCheck.h"
#include "battle/BattleInfo.h"
#include "model/SBattleClearCheckInfo.h"
#include "net/ByteBuffer.h"
#include "support/TestEnv.h"

namespace {

// Shared fixture. Each initialiser runs key, bag id, level, skill level, skill uses, HP and the
// general's own HP factor; uses start at 0, so later counts come only from AppendSkillUse.
BattleCheck TwoGenerals() {
    BattleCheck c;
    c.m_vecGeneral.push_back({"10001", 7, 10, 2, 0, 1000, 1.5f});
    c.m_vecGeneral.push_back({"10002", 8, 12, 1, 0, 500, 1.0f});
    c.m_fHpRate = 1.1f;
    c.m_fHpBonus = 1.2f;
    c.m_fDamageTotal = 300;
    c.m_fHealTotal = 120;
    c.m_fBattleTime = 90 * 60;  // 90 nominal seconds
    c.m_fDispelCount = 45;
    return c;
}

TEST(BattleCheck, FiguresFromTheCounters) {
    BattleCheck c = TwoGenerals();
    c.AppendSkillUse("10001");
    c.AppendSkillUse("10001");
    c.AppendSkillUse("10002");
    c.AppendSkillUse("99999");  // not in the team: nothing
    // Each general's HP is scaled by its own factor before the two team-wide rates apply: (1500 +
    // 500) * 1.1 * 1.2 = 2640.
    EXPECT_FLOAT_EQ(c.GetHpMaxTotal(), (1000 * 1.5f + 500) * 1.1f * 1.2f);
    // The time counter runs at 60 per second, so 5400 becomes 90 s, or 90000 ms.
    EXPECT_EQ(c.GetCostMinisecond(), 90000);
    EXPECT_EQ(c.GetDispelCount(), 45);
    // 90000 ms spread over 45 dispels.
    EXPECT_EQ(c.GetAvgDispelMinisecond(), 2000);
    EXPECT_EQ(c.GetSkillTotal(), 3);
    // Damage 300 less healing 120 is far below the 2640 HP total.
    EXPECT_FALSE(c.CheckHp());
    // The exact boundary, 2640 + 120 = 2760, must already pass.
    c.m_fDamageTotal = c.GetHpMaxTotal() + c.m_fHealTotal;
    EXPECT_TRUE(c.CheckHp());
}

TEST(BattleCheck, AWinWithoutAMatchHasNoMeanMatchTime) {
    BattleCheck c = TwoGenerals();
    // The count is the divisor of the mean, so zero needs its own result.
    c.m_fDispelCount = 0;
    EXPECT_EQ(c.GetAvgDispelMinisecond(), 0);
}

TEST(BattleCheck, TwoGeneralsWithOneKeyCountOnTheFirst) {
    BattleCheck c;
    c.m_vecGeneral.push_back({"10001", 1, 1, 1, 0, 1, 1});
    c.m_vecGeneral.push_back({"10001", 2, 1, 1, 0, 1, 1});
    c.AppendSkillUse("10001");
    c.AppendSkillUse("10001");
    // The key lookup stops at the first match, so a duplicate never gains uses.
    EXPECT_EQ(c.m_vecGeneral[0].m_nSkillUses, 2);
    EXPECT_EQ(c.m_vecGeneral[1].m_nSkillUses, 0);
    const BattleCheck copy(c);  // a copy keeps the list
    EXPECT_EQ(copy.m_vecGeneral.size(), 2u);
    EXPECT_EQ(copy.GetSkillTotal(), 2);
}

TEST(BattleCheck, TheClearRecordIsBuiltFromTheStatistics) {
    BattleCheck c = TwoGenerals();
    c.AppendSkillUse("10002");
    const SBattleClearCheckInfo info(&c);
    EXPECT_FLOAT_EQ(info.m_fHpMaxTotal, c.GetHpMaxTotal());
    EXPECT_FLOAT_EQ(info.m_fHealTotal, 120);
    EXPECT_FLOAT_EQ(info.m_fDamageTotal, 300);
    EXPECT_EQ(info.m_unCostMs, 90000u);
    EXPECT_EQ(info.m_unAvgDispelMs, 2000u);
    EXPECT_EQ(info.m_unDispelCount, 45u);
    ASSERT_EQ(info.m_vecGeneral.size(), 2u);
    EXPECT_EQ(info.m_vecGeneral[1].m_unBagId, 8u);
    EXPECT_EQ(info.m_vecGeneral[1].m_byLevel, 12);
    EXPECT_EQ(info.m_vecGeneral[1].m_bySkillLevel, 1);
    // Only 10002 used a skill, which shows the count stays with its own general.
    EXPECT_EQ(info.m_vecGeneral[1].m_usSkillUses, 1);
    EXPECT_FLOAT_EQ(info.m_vecGeneral[0].m_fSpecial, 1.5f);
    EXPECT_FLOAT_EQ(info.m_fHpRate, 1.1f);

    // Null statistics give the empty record.
    const SBattleClearCheckInfo empty(nullptr);
    EXPECT_EQ(empty.m_unCostMs, 0u);
    EXPECT_TRUE(empty.m_vecGeneral.empty());
}

TEST(BattleInfo, TheLineStaysEmpty) {
    BattleInfo info;
    // A stale head that Init must clear, or the line below would begin with it.
    info.m_strHead = "old";
    info.Init();
    info.AppendCount(3);
    info.SetValue(0, "s10001-1");
    info.PushBackValue("a", "b");
    info.SaveConfig();
    // The count, value and pushed pair set above leave no trace in the line.
    EXPECT_EQ(info.GetContent(), ",,,,,,,0,\r\n");
    info.m_vecName = {"n"};
    info.m_vecValue = {"v"};
    // Filling the vectors directly does show: the pair goes in right after the empty head, ahead
    // of the unchanged tail.
    EXPECT_EQ(info.GetContent(), ",n,v,,,,,,,0,\r\n");
}

}  // namespace
