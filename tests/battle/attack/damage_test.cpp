// The damage routine every hit on an enemy goes through, with the random draws pinned through the battle
// random source: class and row factors, defences, criticals, the spread, shares of maximum HP, the passive
// skills' class bonuses and the player's buffs, and what a hit does to the enemy and the player side.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "battle/BattleManager.h"
#include "battle/board/BoardTest.h"
#include "battle/board/DispelManager.h"
#include "battle/enemy/EnemyInfo.h"
#include "battle/player/BattleMainSkillEffectManager.h"
#include "battle/player/PlayerInfo.h"
#include "battle/player/PlayerFixture.h"
#include "foundation/tables/CGameParameterTable.h"
#include "foundation/tables/CGameTable.h"
#include "model/GameInfo.h"

namespace battletest {
namespace {

using boardtest::ScriptDraws;
using S = PlayerStateInfo;

// The spread is 0.85 plus a hundredth of the draw modulo 31, and the critical factor is 1.5 plus
// the draw over 10000, which gives 1.00 and 1.5015 here.
constexpr long kPinned = 15;  // spread 1.00, critical x 1.5015; every chance above 15 passes

// One hit with its target and the result expected of it. The set-up runs on a player with neutral
// bonds, and the remaining inputs go straight into the calculation, so a row needs no enemy on the
// field.
struct DamageCase {
    const char* name;
    std::function<void(PlayerTest&)> setUp;
    // An amount, or below 1 a share of the target's maximum HP: 0.3 of 1000 HP is 300.
    float attack;
    float addAttack;
    int criRate;
    // The hundreds give the attack's class: 0 is infantry, 101 is cavalry in class 1, and 600 is a
    // skill in class 6.
    int type;
    // One defence for each class, picked by the class of the attack.
    std::vector<int> defence;
    // A fraction such as 0.5 takes that share off the defence, 100 to 50; a larger number such as
    // 30 is taken off as an amount, 100 to 70.
    float reduction;
    // Cavalry loses a quarter of the attack per row from 1.25 on row 0, down to a floor of 0.5:
    // 1.25, 1.00, 0.75, 0.50, and still 0.50 on row 9.
    int row;
    // The share of the defence the hit ignores; 1 ignores it whole, and 2 gives the same result,
    // not a negative defence.
    float ignore;
    float maxHp;
    // The expected value from the player's level.
    std::function<float(float level)> value;
    bool critical;
};

// The share of a hit that gets through. At level 10 a defence of 100 gives 1 - 100 / 300, about
// 0.67. The added 100 keeps the denominator above 0 at level 0 without defence.
float Reduced(float d, float level) {
    return 1 - d / (d + level * 10 + 100);  // the sample's enemy parameters 0|10|100
}

class Damage : public PlayerTest {
protected:
    // Sets a GameParameter row for the battle, restored at the end of the test.
    void Parameter(const char* key, const std::string& value) {
        // The lookup gives a const row, while the test has to change the shared table itself.
        auto* row = const_cast<CGameParameterTable*>(
            FindRow<CGameParameterTable>(CGameTable::s_gameTable.m_GameParameter, key));
        ASSERT_NE(row, nullptr);
        // The old text is saved before the overwrite. Setting one key several times saves an entry
        // per call, and the later entries hold earlier test values, not the original.
        m_saved.push_back({row, row->m_strParameter});
        row->m_strParameter = value;
        // The manager has to read the parameters again for the new text to count, so a battle must
        // be open by now.
        H().Manager()->InitBattlePara();
    }
    void TearDown() override {
        // Restores backwards, so that the first text saved for a key is written last. Going
        // forwards, six changes of one key would end with the text of the fifth. The table is
        // shared by the whole program, so a changed row would reach later tests.
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) it->first->m_strParameter = it->second;
        PlayerTest::TearDown();
    }
    std::vector<std::pair<CGameParameterTable*, std::string>> m_saved;
};

TEST_F(Damage, OneHitAsATableOfCases) {
    // Seven entries cover the classes 0 to 6, so type 900 finds no defence and hits in full.
    const std::vector<int> none(7, 0), armour(7, 100);
    // For results that do not depend on the player's level; the defence cases compute theirs from
    // it.
    const auto flat = [](float v) { return [v](float) { return v; }; };
    const auto noSetUp = [](PlayerTest&) {};
    // Chances and shares count in ten-thousandths: a passive of 2000 adds 20 %, 100 to 120, and an
    // ignore of 5000 halves a defence of 100. The extra damage passive has a chance of 10000 and a
    // share of 5000, so it turns 100 into 150. Bonds add to a factor of 1: 0.5 gives 1.5, and -1
    // on the critical factor brings even a rate of 10000 down to 0. The share of maximum HP is
    // tried with armour and a full critical rate, and neither changes its 300.
    const DamageCase cases[] = {
        {"infantry", noSetUp, 100, 0, 0, 0, none, 0, 0, 0, 1000, flat(100), false},
        {"the additive attack adds", noSetUp, 100, 20, 0, 0, none, 0, 0, 0, 1000, flat(120), false},
        {"cavalry on row 0", noSetUp, 100, 0, 0, 101, none, 0, 0, 0, 1000, flat(125), false},
        {"cavalry on row 1", noSetUp, 100, 0, 0, 101, none, 0, 1, 0, 1000, flat(100), false},
        {"cavalry on row 2", noSetUp, 100, 0, 0, 101, none, 0, 2, 0, 1000, flat(75), false},
        {"cavalry on row 3", noSetUp, 100, 0, 0, 101, none, 0, 3, 0, 1000, flat(50), false},
        {"cavalry never below half", noSetUp, 100, 0, 0, 101, none, 0, 9, 0, 1000, flat(50), false},
        {"defence", noSetUp, 100, 0, 0, 0, armour, 0, 0, 0, 1000,
         [](float l) { return 100 * Reduced(100, l); }, false},
        {"defence down as a share", noSetUp, 100, 0, 0, 0, armour, 0.5f, 0, 0, 1000,
         [](float l) { return 100 * Reduced(50, l); }, false},
        {"defence down as an amount", noSetUp, 100, 0, 0, 0, armour, 30, 0, 0, 1000,
         [](float l) { return 100 * Reduced(70, l); }, false},
        {"defence down never below 0", noSetUp, 100, 0, 0, 0, armour, 500, 0, 0, 1000, flat(100), false},
        {"defence fully ignored", noSetUp, 100, 0, 0, 0, armour, 0, 0, 1, 1000, flat(100), false},
        {"an ignore above 1 leaves no negative defence", noSetUp, 100, 0, 0, 0, armour, 0, 0, 2, 1000,
         flat(100), false},
        {"a class the defence list lacks", noSetUp, 100, 0, 0, 900, armour, 0, 0, 0, 1000, flat(100), false},
        {"no class", noSetUp, 100, 0, 0, DispelManager::kNoClass, armour, 0, 0, 0, 1000, flat(100), false},
        {"at least 1 whatever the defence", noSetUp, 1, 0, 0, 0, std::vector<int>(7, 1000000000), 0, 0, 0,
         1000, flat(1), false},
        {"a share of the maximum HP, never critical", noSetUp, 0.3f, 0, 10000, 0, armour, 0, 0, 0, 1000,
         flat(300), false},
        {"a small share is at least 1", noSetUp, 0.0001f, 0, 0, 0, none, 0, 0, 0, 100, flat(1), false},
        {"a negative share is at least 1", noSetUp, -0.5f, 0, 0, 0, none, 0, 0, 0, 100, flat(1), false},
        {"critical", noSetUp, 100, 0, 10000, 0, none, 0, 0, 0, 1000, flat(150.15f), true},
        {"a chance of 0 is never critical", noSetUp, 100, 0, 0, 0, none, 0, 0, 0, 1000, flat(100), false},
        {"the passive's attack for the class", [](PlayerTest& t) { t.Passive("1001", "2000|0", "0"); }, 100,
         0, 0, 0, none, 0, 0, 0, 1000, flat(120), false},
        {"the passive's attack for another class", [](PlayerTest& t) { t.Passive("1001", "2000|0", "1"); },
         100, 0, 0, 0, none, 0, 0, 0, 1000, flat(100), false},
        {"the passive's defence ignore", [](PlayerTest& t) { t.Passive("2001", "5000", "0"); }, 100, 0, 0, 0,
         armour, 0, 0, 0, 1000, [](float l) { return 100 * Reduced(50, l); }, false},
        {"the passive's critical chance", [](PlayerTest& t) { t.Passive("1001", "0|10000", "0"); }, 100, 0, 0,
         0, none, 0, 0, 0, 1000, flat(150.15f), true},
        {"the passive's extra damage", [](PlayerTest& t) { t.Passive("12001", "10000|5000", "0"); }, 100, 0,
         0, 0, none, 0, 0, 0, 1000, flat(150), false},
        {"skills count as class 6", [](PlayerTest& t) { t.Passive("1001", "2000|0", "6"); }, 100, 0, 0, 600,
         none, 0, 0, 0, 1000, flat(120), false},
        {"the attack buff adds", [](PlayerTest& t) { t.Status2(S::kBuffAtt, 50); }, 100, 0, 0, 0, none, 0, 0,
         0, 1000, flat(150), false},
        {"the damage buff multiplies", [](PlayerTest& t) { t.Status2(S::kBuffDamage, 2); }, 100, 0, 0, 0,
         none, 0, 0, 0, 1000, flat(200), false},
        {"the critical buff", [](PlayerTest& t) { t.Status2(S::kBuffCri, 10000); }, 100, 0, 0, 0, none, 0, 0,
         0, 1000, flat(150.15f), true},
        {"the bonds' attack factor", [](PlayerTest& t) { t.P()->AppendBond(PlayerInfo::kBondAttack, 0.5f); },
         100, 0, 0, 0, none, 0, 0, 0, 1000, flat(150), false},
        {"the bonds' critical factor",
         [](PlayerTest& t) { t.P()->AppendBond(PlayerInfo::kBondCritical, -1); }, 100, 0, 10000, 0, none, 0,
         0, 0, 1000, flat(100), false},
    };
    // With 15 as the draw, a rate of 10000 passes and a rate of 0 does not, and the spread leaves
    // the values unchanged.
    ScriptDraws({kPinned});
    const float level = static_cast<float>(P()->GetLevel());
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops what the case before did to the player, so that its passives and buffs do not leak
        // into this one.
        ResetPlayer();
        // Bonds add up, so the difference to 1 is appended: a factor of 1.5 left by an earlier
        // case gets -0.5. Without this the expected values would hold just for a team without
        // bonds.
        P()->AppendBond(PlayerInfo::kBondAttack, 1 - P()->GetAttackFactor());
        P()->AppendBond(PlayerInfo::kBondCritical, 1 - P()->GetCriticalFactor());
        // Runs after the bonds are neutral; earlier, the two lines above would cancel a bond the
        // case appends.
        c.setUp(*this);
        // Built anew for each case, because the calculation writes its first-hit mark into it.
        DamageInfo info;
        info.attack = c.attack;
        info.m_fAddAttack = c.addAttack;
        info.m_nCriRate = c.criRate;
        DamageTarget target;
        target.m_vecDefence = c.defence;
        target.m_fReduction = c.reduction;
        target.m_nRow = c.row;
        target.m_fMaxHp = c.maxHp;
        const DamageResult r = DispelManager::CalcDamage(target, info, c.type, c.ignore);
        EXPECT_NEAR(r.m_fValue, c.value(level), 0.01f);
        EXPECT_EQ(r.m_bCritical, c.critical);
        EXPECT_EQ(info.m_byFirstHit, 1);
    }
}

// The defence reduction 1 - d / (d + 10 x level + 100) of the sample's enemy parameters, as numbers.
TEST_F(Damage, TheDefenceReductionByThePlayersLevelInNumbers) {
    // The level sits in the global model, so it is saved here and put back after the last case.
    SGameUserInfo& user = GameInfo::s_gameInfo.m_userInfo;
    const double savedLevel = user.m_dLevel;
    struct Case {
        int level;
        int defence;
        float value;
    };
    // Level 10 with defence 100 gives 100 / (100 + 100 + 100), a third off, so 66.67 is left.
    // Level 30 makes that 100 / 500, so 80 is left: the same defence stops less at a higher level.
    const Case cases[] = {
        {0, 100, 50}, {10, 100, 66.67f}, {10, 200, 50}, {30, 100, 80}, {10, 0, 100},
    };
    ScriptDraws({kPinned});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.defence));
        user.m_dLevel = c.level;
        P()->Init(E());  // the battle's start reads the level
        // Comes after Init, so the neutral state is set on the player as built for this level.
        ResetPlayer();
        P()->AppendBond(PlayerInfo::kBondAttack, 1 - P()->GetAttackFactor());
        P()->AppendBond(PlayerInfo::kBondCritical, 1 - P()->GetCriticalFactor());
        // Checks that the new level reached the player; otherwise the value below would be
        // compared at the wrong level.
        ASSERT_EQ(P()->GetLevel(), c.level);
        DamageInfo info;
        info.attack = 100;
        DamageTarget target;
        target.m_vecDefence = std::vector<int>(7, c.defence);
        target.m_fMaxHp = 1000;
        EXPECT_NEAR(DispelManager::CalcDamage(target, info, 0, 0).m_fValue, c.value, 0.01f);
    }
    user.m_dLevel = savedLevel;
}

TEST_F(Damage, TheSpreadAndTheCriticalStayInTheirRanges) {
    // The target keeps its default defence, which takes nothing off, so the results show just the
    // spread and the critical factor.
    DamageInfo info;
    info.attack = 1000;
    DamageTarget target;
    // A draw of 0 gives the lowest spread, of 30 the highest.
    ScriptDraws({0});
    EXPECT_NEAR(DispelManager::CalcDamage(target, info, 0, 0).m_fValue, 850, 0.01f);
    ScriptDraws({30});
    EXPECT_NEAR(DispelManager::CalcDamage(target, info, 0, 0).m_fValue, 1150, 0.01f);
    // Critical: 1.5 at a draw of 0, 2.1 at 6000 (whose spread is 6000 % 31 = 17: 1.02).
    info.m_nCriRate = 10000;
    ScriptDraws({0});
    // The two factors multiply: 1000 x 1.5 x 0.85 is 1275, and the next case gives 1000 x 2.1 x
    // 1.02, or 2142.
    EXPECT_NEAR(DispelManager::CalcDamage(target, info, 0, 0).m_fValue, 1000 * 1.5f * 0.85f, 0.05f);
    ScriptDraws({6000});
    EXPECT_NEAR(DispelManager::CalcDamage(target, info, 0, 0).m_fValue, 1000 * 2.1f * 1.02f, 0.05f);
    // Over a seeded run every value lies within the ranges.
    boardtest::SeedDraws(3);
    // The bounds join the extremes of both factors, 1275 and 2415. One draw may not reach both
    // ends at once, so they are outer limits; the 0.1 is for float rounding.
    for (int i = 0; i < 500; ++i) {
        const DamageResult r = DispelManager::CalcDamage(target, info, 0, 0);
        EXPECT_TRUE(r.m_bCritical);
        EXPECT_GE(r.m_fValue, 1000 * 1.5f * 0.85f - 0.1f);
        EXPECT_LE(r.m_fValue, 1000 * 2.1f * 1.15f + 0.1f);
    }
}

TEST_F(Damage, MissingOrZeroParametersNeverGiveNaNAndTheReductionIsClamped) {
    DamageInfo info;
    info.attack = 100;
    DamageTarget target;
    // A stand-by list; each case below puts in its own defence.
    target.m_vecDefence = std::vector<int>(7, 0);
    ScriptDraws({kPinned});
    struct ParamCase {
        const char* text;
        std::vector<int> defence;
        float value;
    };
    // The three numbers are a constant, an amount per player level and a fixed amount: the
    // reduction is the constant plus d / (d + level x second + third), held between 0 and 1. A
    // constant of 5 therefore takes the whole hit off, and the minimum of 1 remains. The last case
    // has a negative denominator as long as the level is below 90: 100 + 10 x level - 1000.
    const ParamCase cases[] = {
        {"0|0|0", {0}, 100},         // 0 / 0: the constant alone
        {"", {0}, 100},              // missing parameters read 0
        {"5|0|0", {0}, 1},           // a reduction above 1 counts as 1: at least 1 is left
        {"-3|0|0", {100}, 100},      // 100 / 100 - 3 is below 0 and counts as 0
        {"0|0|-100", {100}, 100},    // a zero denominator leaves the constant
        {"0|10|-1000", {100}, 100},  // and so does a negative one
    };
    for (const ParamCase& c : cases) {
        SCOPED_TRACE(c.text);
        Parameter("BattleAttackEnemy", c.text);
        target.m_vecDefence = c.defence;
        const DamageResult r = DispelManager::CalcDamage(target, info, 0, 0);
        // Checked apart from the value, so that a failure tells NaN or infinity from a merely
        // wrong number.
        EXPECT_TRUE(std::isfinite(r.m_fValue));
        EXPECT_NEAR(r.m_fValue, c.value, 0.01f);
    }
    // The player side's own reduction has the same guards.
    for (const char* text : {"0|0|0", "0|0|-100", "9|9|9"}) {
        SCOPED_TRACE(text);
        Parameter("BattleAttackPlayer", text);
        // Back to 1000 HP, so that each text is measured on a full player.
        ResetPlayer();
        P()->Attacked(100);
        EXPECT_TRUE(std::isfinite(P()->GetHp()));
        // At most 999 of 1000 means that the hit still took at least 1, even with 9|9|9, whose
        // reduction is above 1.
        EXPECT_LE(P()->GetHp(), 999);
    }
}

TEST_F(Damage, AHitTakesHpShowsItsNumberAndFeedsTheLifeSteals) {
    Place({"PDummy"});
    // The enemy starts with 1000 HP and is not reset between the parts, so its HP runs on through
    // the hits: 900, 800, 700, 550.
    EnemyInfo* enemy = At(0, 0);
    ASSERT_NE(enemy, nullptr);
    DispelManager* board = DispelManager::s_pDispelManager;
    ScriptDraws({kPinned});
    DamageInfo info;
    info.attack = 100;
    board->AttackEnemy(enemy, info, 0, 0);
    EXPECT_EQ(enemy->GetHP(), 900);
    EXPECT_EQ(info.m_byFirstHit, 1);

    // Life steal of the passive (50 % of the value) and of the attack-suck status (20 %).
    P()->AppendHP(-500);
    // The player was brought down to 500 first, which leaves room for a heal to show. Both steals
    // have a chance of 10000; on a hit of 100 they give 50 and 20, so 570 in all.
    Passive("14001", "10000|5000");
    Status1(S::kAttSuck, 10000, 2000);
    board->AttackEnemy(enemy, info, 0, 0);
    EXPECT_EQ(enemy->GetHP(), 800);
    EXPECT_FLOAT_EQ(P()->GetHp(), 500 + 50 + 20);
    // A steal of a fraction of a point still heals 1.
    ResetPlayer();
    P()->AppendHP(-500);
    // One ten-thousandth of 100 is 0.01, which is raised to 1. The reset above removed the earlier
    // steals, which would otherwise add 70.
    Status1(S::kAttSuck, 10000, 1);
    board->AttackEnemy(enemy, info, 0, 0);
    EXPECT_FLOAT_EQ(P()->GetHp(), 501);

    // Extra damage and faint of the passives show their banners; the enemy faints.
    ResetPlayer();
    // The extra damage is half of the hit, so the enemy loses 150; the second passive makes it
    // faint. Both have a chance of 10000, so the pinned draw lets both through.
    Passive("12001", "10000|5000", "0");
    Passive("5001", "10000|2000", "RebirthCross");
    // Counted just before the hit, because banners may be left from earlier ones; the hit has to
    // add exactly two, one per passive.
    const size_t banners = P()->GetMainSkillEffectManager()->GetVecEffect().size();
    board->AttackEnemy(enemy, info, 0, 0);
    EXPECT_EQ(enemy->GetHP(), 700 - 150);
    EXPECT_EQ(P()->GetMainSkillEffectManager()->GetVecEffect().size(), banners + 2);
    EXPECT_TRUE(enemy->GetFaintBuff().IsActive());
}

}  // namespace
}  // namespace battletest
