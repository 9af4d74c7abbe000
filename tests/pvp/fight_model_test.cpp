// The duel fight model: attack order, critical attacks, spread, damage sums, health lists, stalemate and
// slay, and refused records. Generals come from a small filler instead of the data tables, draws from fixed
// lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "model/SUserGeneralInfo.h"
#include "net/SocketPacket.h"
#include "pvp/PVPInfoManager.h"
#include "support/SampleTables.h"
#include "support/TestEnv.h"

namespace {

// Whole numbers in the table's own terms; FillFromStats turns attack and hp into the float fields
// of the general record. The round values (100, 80, 50) let a test's expected damages be worked
// out by hand.
struct Stats {
    int attack;
    int hp;
    uint8_t star;
};

// Generals by id: level attack and level health, as the tables would give them.
const std::map<std::string, Stats> kStats = {
    {"1", {100, 1000, 3}},
    {"2", {80, 500, 4}},
    {"3", {50, 300, 5}},
};

// Stands in for the table lookup that fills a general. Only the id is read, the rest is written.
// An id outside kStats, such as the "9" of the out-of-range test, returns false before anything is
// written, so that general keeps its default name, star and values.
bool FillFromStats(SUserGeneralInfo* g) {
    const auto it = kStats.find(g->m_strGeneralId);
    if (it == kStats.end()) return false;
    g->m_fLevelAttack = static_cast<float>(it->second.attack);
    g->m_fLevelHp = static_cast<float>(it->second.hp);
    g->m_byStar = it->second.star;
    g->m_strName = "General" + g->m_strGeneralId;
    return true;
}

// The factors are fractions added to 1, so the default 0 leaves attack and health as filled in,
// and an attack factor of 0.5 turns 100 into 150. The attack and health bonuses are not
// parameters: a test that needs them sets them on the returned record.
SDuelGeneralInfo Gen(const char* id, float defence = 0, float attackFactor = 0, float hpFactor = 0) {
    SDuelGeneralInfo g;
    g.m_strGeneralId = id;
    g.m_byLevel = 1;
    g.m_fAttackFactor = attackFactor;
    g.m_fHpFactor = hpFactor;
    g.m_fDefence = defence;
    return g;
}

// The columns of a round in the order the tests write them. Result 1 is a win for the player, 2
// for the opponent, 0 lets both fall; first is 1 when the player strikes first. {1, 1, 400, 0, 0,
// 2, 1, 0, 0} is a player win with 400 health left, two normal attacks against one, no criticals.
// Normal attacks and criticals are counted apart, so a side strikes with the sum of both.
struct RoundRow {
    uint8_t result, first;
    unsigned int survivor;
    uint8_t own, opp;
    uint16_t ownNormal, oppNormal, ownCrit, oppCrit;
};

SDuelFightInfo Round(const RoundRow& s) {
    SDuelFightInfo f;
    f.m_byResult = s.result;
    f.m_byFirst = s.first;
    f.m_unHp = s.survivor;
    f.m_byOwnIndex = s.own;
    f.m_byOppIndex = s.opp;
    f.m_usOwnAttacks = s.ownNormal;
    f.m_usOppAttacks = s.oppNormal;
    f.m_usOwnCriticals = s.ownCrit;
    f.m_usOppCriticals = s.oppCrit;
    return f;
}

// Builds a complete answer unless the caller changes it afterwards. The two powers are fixed and
// unequal so that getAllFight can be checked for mixing up the sides. The won flag is independent
// of the round results: nothing here makes them agree.
SUserSeizeFight Fight(std::vector<SDuelGeneralInfo> own, std::vector<SDuelGeneralInfo> opp,
                      const std::vector<RoundRow>& rounds, bool won = true) {
    SUserSeizeFight f;
    f.m_byWon = won ? 1 : 0;
    f.m_vecOwn = std::move(own);
    f.m_vecOpponent = std::move(opp);
    for (const RoundRow& r : rounds) f.m_vecFight.push_back(Round(r));
    f.m_unOwnPower = 1234;
    f.m_unOppPower = 987;
    return f;
}

class FightModel : public ::testing::Test {
protected:
    void SetUp() override {
        m = PVPInfoManager::Instance();
        // The filler and the draws have to be in place before initInfo, which reads both while it
        // builds the duel. TearDown releases the shared instance, so they are set again for each
        // test.
        m->SetGeneralFiller(FillFromStats);
        Draws({0});  // no spread unless a test asks for one
    }
    void TearDown() override { PVPInfoManager::Release(); }

    // The draws the spread takes, in a cycle.
    void Draws(std::vector<uint32_t> values) {
        // The position sits behind a shared pointer so that copies of the callback advance one
        // common counter. It runs on across several initInfo calls and starts over only when Draws
        // is called again. The list must not be empty, because the position is taken modulo its
        // size.
        auto next = std::make_shared<size_t>(0);
        m->SetRandomSource([values, next]() { return values[(*next)++ % values.size()]; });
    }
    // One letter per attack, P for the player and O for the opponent, so a whole order can be
    // compared as text. A round without attacks gives an empty string.
    std::string Sides(int round) const {
        std::string s;
        for (int j = 0; j < m->getAttackCount(round); ++j) s += m->isSelfAttack(round, j) ? 'P' : 'O';
        return s;
    }
    // Parallel to Sides: the letter at a position describes the same attack, C for a critical and
    // n for a normal one.
    std::string Types(int round) const {
        std::string s;
        for (int j = 0; j < m->getAttackCount(round); ++j) s += m->isCrit(round, j) ? 'C' : 'n';
        return s;
    }
    std::vector<int> Damages(int round) const {
        std::vector<int> d;
        for (int j = 0; j < m->getAttackCount(round); ++j) d.push_back(m->getHurtValue(round, j));
        return d;
    }

    PVPInfoManager* m = nullptr;
};

// The sides alternate from the one that strikes first until one runs out, then the other finishes
// alone. In the fifth case the player has C n n and the opponent C C n n; taking them in turn
// gives P O P O P O O and C C n C n n n. The type therefore depends on the position within the
// side's own attacks, not within the round.
TEST_F(FightModel, AttacksFollowEachSidesOwnCountsWithItsCriticalsFirst) {
    struct Case {
        const char* name;
        RoundRow round;
        const char* sides;
        const char* types;
    };
    const Case cases[] = {
        {"player first, even", {0, 1, 0, 0, 0, 2, 2, 0, 0}, "POPO", "nnnn"},
        {"opponent first, even", {0, 0, 0, 0, 0, 2, 2, 0, 0}, "OPOP", "nnnn"},
        {"player has more: the rest are his", {0, 1, 0, 0, 0, 4, 1, 0, 0}, "POPPP", "nnnnn"},
        {"opponent has more, player first", {0, 1, 0, 0, 0, 1, 3, 0, 0}, "POOO", "nnnn"},
        {"criticals are a side's first attacks", {0, 1, 0, 0, 0, 2, 2, 1, 2}, "POPOPOO", "CCnCnnn"},
        {"only criticals", {0, 0, 0, 0, 0, 0, 0, 2, 1}, "OPP", "CCC"},
        {"no attacks at all", {0, 1, 0, 0, 0, 0, 0, 0, 0}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m->initInfo(Fight({Gen("1")}, {Gen("2")}, {c.round}));
        EXPECT_EQ(Sides(0), c.sides);
        EXPECT_EQ(Types(0), c.types);
    }
}

TEST_F(FightModel, SpreadTakesTheDrawModulo31AndACriticalDoubles) {
    // Player attack 100 against defence 0, a drawn round so that nothing corrects the damages.
    struct Case {
        uint32_t draw;
        int normal;
        int critical;
    };
    // The remainder of the draw by 31 decides. At 15 the hundred rises to 115, at 16 it drops to
    // 86, and from there it climbs back to 100 at 30. 31 and 46 wrap round to 0 and 15. The
    // critical column is twice the spread value, so the spread applies before the doubling: 86
    // becomes 172.
    const Case cases[] = {
        {0, 100, 200}, {15, 115, 230}, {16, 86, 172}, {30, 100, 200}, {31, 100, 200}, {46, 115, 230},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draw);
        Draws({c.draw});
        // One normal attack and one critical for the player and none for the opponent. Criticals
        // come first, so attack 0 is the critical and attack 1 the normal one; both take the same
        // draw from the one-value list.
        m->initInfo(Fight({Gen("1")}, {Gen("2")}, {{0, 1, 0, 0, 0, 1, 0, 1, 0}}));
        ASSERT_EQ(m->getAttackCount(0), 2);
        EXPECT_EQ(m->getHurtValue(0, 0), c.critical);
        EXPECT_EQ(m->getHurtValue(0, 1), c.normal);
    }
}

TEST_F(FightModel, DefenceAndAttackFactorsShapeTheBaseDamage) {
    struct Case {
        const char* name;
        float defence;
        float attackFactor;
        int damage;  // of the player's one normal attack (attack 100), no spread
    };
    // The defence cases fit a defence cut to a whole number and then subtracted from 1: 0.5 and
    // -0.9 become 0 and leave 100, while -1 gives a factor of 2 and 200. From 1 upwards nothing
    // gets through. The attack factor is not cut: 1 + 0.5 gives 150, and 1 - 3 would give -200,
    // which is held at 0.
    const Case cases[] = {
        {"defence 0.5 counts as 0", 0.5f, 0, 100},       {"defence -0.9 counts as 0", -0.9f, 0, 100},
        {"defence 1 takes nothing", 1.0f, 0, 0},         {"defence above 1 takes nothing", 7.5f, 0, 0},
        {"defence -1 doubles", -1.0f, 0, 200},           {"attack factor 0.5", 0, 0.5f, 150},
        {"a negative attack heals nobody", 0, -3.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m->initInfo(
            Fight({Gen("1", 0, c.attackFactor)}, {Gen("2", c.defence)}, {{0, 1, 0, 0, 0, 1, 0, 0, 0}}));
        EXPECT_EQ(m->getHurtValue(0, 0), c.damage);
        EXPECT_EQ(m->getCurHp(0, 0, false), 0);  // a drawn round: both fall
    }
}

TEST_F(FightModel, DecidedRoundsAddUpToTheSpreadFreeSumAndDrawnOnesDoNot) {
    // Player: attack 100 into defence 0; opponent: attack 80. Expected sums: own 100 per normal, 200 per
    // critical; opponent 80 and 160.
    Draws({15, 3, 29, 15, 7, 12, 16, 0, 15});
    struct Case {
        const char* name;
        RoundRow round;
        bool corrected;
    };
    const Case cases[] = {
        {"player wins", {1, 1, 10, 0, 0, 3, 2, 1, 0}, true},
        {"opponent wins", {2, 0, 10, 0, 0, 2, 4, 0, 2}, true},
        {"both fall", {0, 1, 0, 0, 0, 3, 3, 1, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m->initInfo(Fight({Gen("1")}, {Gen("2")}, {c.round}));
        int sum[2] = {0, 0};
        for (int j = 0; j < m->getAttackCount(0); ++j)
            sum[m->isSelfAttack(0, j) ? 0 : 1] += m->getHurtValue(0, j);
        const int ownCount = c.round.ownNormal + c.round.ownCrit;
        const int oppCount = c.round.oppNormal + c.round.oppCrit;
        // A critical counts as two normal attacks. For "player wins" that is 100 * (3 + 2) = 500
        // against 80 * 2 = 160; for "opponent wins" 200 against 80 * (4 + 4) = 640.
        const int expected[2] = {100 * (c.round.ownNormal + 2 * c.round.ownCrit),
                                 80 * (c.round.oppNormal + 2 * c.round.oppCrit)};
        // If four attacks miss their sum by 10, each is moved by 2 and the total stays 2 off,
        // which is within the limit of four.
        if (c.corrected) {
            // The correction is one whole number per attack, so the truncation leaves less than one per
            // attack.
            EXPECT_LT(std::abs(sum[0] - expected[0]), ownCount);
            EXPECT_LT(std::abs(sum[1] - expected[1]), oppCount);
        } else {
            // One side off its sum is enough, since the spread of the other could cancel out by
            // chance.
            EXPECT_TRUE(sum[0] != expected[0] || sum[1] != expected[1]);
        }
    }
}

TEST_F(FightModel, HealthListsCarryTheSurvivorAndEndTheLoserAtZero) {
    // Round 0: the player's general 0 (1000 hp) beats opponent 0 (500 hp) and keeps 400.
    // Round 1: the same player's general meets opponent 1 (300 hp) and falls.
    m->initInfo(Fight({Gen("1"), Gen("3")}, {Gen("2"), Gen("3")},
                      {{1, 1, 400, 0, 0, 2, 1, 0, 0}, {2, 0, 120, 0, 1, 1, 2, 0, 0}}));
    ASSERT_EQ(m->getFightRound(), 2);
    // Round 0: P hits 100, O hits 80, P hits 100, but the loser ends at 0.
    EXPECT_EQ(m->getHp(0, false), 500);
    EXPECT_EQ(m->getCurHp(0, 0, false), 400);
    EXPECT_EQ(m->getCurHp(0, 1, true), 920);
    EXPECT_EQ(m->getCurHp(0, 2, false), 0);
    // Round 1 starts from the survivor health 400, not the maximum; the new opponent starts full.
    EXPECT_EQ(m->getHp(1, true), 1000);
    EXPECT_EQ(Sides(1), "OPO");
    // With no spread this is 400 - 50 = 350 after the first hit of general "3", then 300 - 100 =
    // 200 for that general. The player's last reading is 0 because he lost the round, not because
    // the hits add up to 400.
    EXPECT_EQ(m->getCurHp(1, 0, true), 400 - m->getHurtValue(1, 0));
    EXPECT_EQ(m->getCurHp(1, 1, false), 300 - m->getHurtValue(1, 1));
    EXPECT_EQ(m->getCurHp(1, 2, true), 0);
    EXPECT_EQ(m->getWinRound(true), 1);
    EXPECT_EQ(m->getWinRound(false), 1);
    EXPECT_EQ(m->getIndex(1, true), 1);
    EXPECT_EQ(m->getIndex(1, false), 0);
}

TEST_F(FightModel, HealthNeverGoesBelowZero) {
    // Opponent 2 (attack 50) keeps hitting a player's general that carried only 30 into the round.
    m->initInfo(
        Fight({Gen("2")}, {Gen("1"), Gen("3")}, {{1, 1, 30, 0, 0, 1, 0, 0, 0}, {1, 0, 5, 0, 1, 1, 3, 0, 0}}));
    for (int j = 0; j < m->getAttackCount(1); ++j) {
        EXPECT_GE(m->getCurHp(1, j, true), 0);
        EXPECT_GE(m->getCurHp(1, j, false), 0);
    }
    // The order is O P O O, and the first hit of 50 already uses up the 30. Attack 2 is checked
    // because it is not the last and the player wins this round, so the 0 can only come from the
    // lower limit and not from the loser being set to zero.
    EXPECT_EQ(m->getCurHp(1, 2, true), 0);
}

TEST_F(FightModel, AnHpFactorBelowMinusOneGivesNoHealthNotANegativeOne) {
    struct Case {
        float factor;
        int maxHp;  // of opponent "2" (500 health)
    };
    // Full health is 500 * (1 + factor), held at 0: -0.5 gives 250 and 3 gives 2000, while -3
    // would give -1000 and reads 0.
    const Case cases[] = {{-3, 0},  {-2, 0},   {-1.5f, 0}, {-1, 0},  {-0.5f, 250},
                          {0, 500}, {1, 1000}, {2, 1500},  {3, 2000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        // The opponent strikes first: at attack 0 it has not been hit yet and reads its maximum.
        m->initInfo(Fight({Gen("1")}, {Gen("2", 0, 0, c.factor)}, {{3, 0, 0, 0, 0, 1, 1, 0, 0}}));
        EXPECT_EQ(m->getHp(0, false), c.maxHp);
        EXPECT_EQ(m->getCurHp(0, 0, false), c.maxHp);
        // Result 3 does not force the opponent to zero at the last attack, so plain subtraction
        // shows: 250 becomes 150 after the player's hit of 100, and a maximum of 0 stays 0.
        EXPECT_EQ(m->getCurHp(0, 1, false), std::max(0, c.maxHp - 100));
    }
}

TEST_F(FightModel, SlayAndStalemateForms) {
    // A round decided by a single attack is shown as a slay whatever the attack's own type: the
    // first is a normal attack, the second a critical. With three attacks in the round the stored
    // types show again.
    const RoundRow oneShot = {1, 1, 900, 0, 0, 1, 0, 0, 0};
    m->initInfo(Fight({Gen("1")}, {Gen("2")}, {oneShot}));
    EXPECT_EQ(m->getAttackType(0, 0, true), PVPInfoManager::kSlay);
    m->initInfo(Fight({Gen("1")}, {Gen("2")}, {{2, 0, 10, 0, 0, 0, 0, 0, 1}}));
    EXPECT_EQ(m->getAttackType(0, 0, false), PVPInfoManager::kSlay);
    m->initInfo(Fight({Gen("1")}, {Gen("2")}, {{1, 1, 10, 0, 0, 1, 1, 1, 0}}));
    EXPECT_EQ(m->getAttackType(0, 0, true), PvpAttackInfo::kCritical);
    EXPECT_EQ(m->getAttackType(0, 1, false), PvpAttackInfo::kNormal);

    // Stalemate depends on the length of the whole duel, not on how far it has got: with ten
    // rounds round 0 already answers true, with nine even the last one answers false. A round past
    // the end is false in both.
    for (int rounds : {9, 10}) {
        SCOPED_TRACE(rounds);
        m->initInfo(Fight({Gen("1")}, {Gen("2")}, std::vector<RoundRow>(rounds, oneShot)));
        EXPECT_EQ(m->isStalemate(0), rounds > 9);
        EXPECT_EQ(m->isStalemate(rounds - 1), rounds > 9);
        EXPECT_FALSE(m->isStalemate(rounds));
    }
}

TEST_F(FightModel, QueriesOutOfRangeAnswerNeutralValues) {
    // One round with one attack, so round 1 and attack 1 are already out of range. The player's
    // second general has an id the filler refuses, which separates a general without table data
    // from an index without a general.
    m->initInfo(Fight({Gen("1"), Gen("9")}, {Gen("2")}, {{1, 1, 10, 0, 0, 1, 0, 0, 0}}));
    EXPECT_EQ(m->getResult(5), 0);
    EXPECT_EQ(m->getAttackCount(-1), 0);
    EXPECT_FALSE(m->isSelfAttack(0, 1));
    EXPECT_EQ(m->getHurtValue(0, 1), 0);
    EXPECT_EQ(m->getAttackType(3, 0, true), PvpAttackInfo::kNormal);
    EXPECT_EQ(m->getGeneralIndex(1, true), -1);
    EXPECT_EQ(m->getHp(1, true), 0);
    EXPECT_EQ(m->getCurHp(0, 7, true), 0);
    EXPECT_EQ(m->getGeneralName(2, true), "");
    EXPECT_EQ(m->getGeneralStar(-1, false), -1);
    // Attack has 1 as its lowest answer, so even a missing general gives 1 where health gives 0.
    EXPECT_EQ(m->getAttack(4, true, true), 1);
    // The picture is handed in by reference and must stay untouched for a missing general; the
    // name set beforehand would show any write.
    SMenuResources pic;
    pic.m_strFrame = "kept.png";
    m->getPic(pic, 3, true);
    EXPECT_EQ(pic.m_strFrame, "kept.png");
    // Known generals answer from their records; a general missing from the tables has bonuses alone.
    EXPECT_EQ(m->getGeneralName(0, true), "General1");
    EXPECT_EQ(m->getGeneralStar(0, false), 4);
    EXPECT_EQ(m->getGeneralName(1, true), "");
    EXPECT_EQ(m->getAttack(1, true, false), 1);  // 0 becomes 1
    EXPECT_EQ(m->getAllFight(true), 1234);
    EXPECT_EQ(m->getAllFight(false), 987);
    EXPECT_EQ(m->getGeneralCount(true), 2);
}

TEST_F(FightModel, ABrokenRecordEndsTheDuelDrawn) {
    struct Case {
        const char* name;
        SUserSeizeFight fight;
    };
    SUserSeizeFight cutShort = Fight({Gen("1")}, {Gen("2")}, {{1, 1, 10, 0, 0, 1, 0, 0, 0}});
    cutShort.m_bComplete = false;
    // One bad round refuses the whole record: the first case has a valid round 0, yet no round is
    // kept. In the third case each count fits its 16-bit field, but together they make 4 * 65535 =
    // 262140 attacks.
    const Case cases[] = {
        {"own index past the list",
         Fight({Gen("1")}, {Gen("2")}, {{1, 1, 10, 0, 0, 1, 0, 0, 0}, {1, 1, 9, 1, 0, 1, 0, 0, 0}})},
        {"opponent index past the list", Fight({Gen("1")}, {Gen("2")}, {{2, 1, 10, 0, 3, 1, 1, 0, 0}})},
        {"more attacks than any duel",
         Fight({Gen("1")}, {Gen("2")}, {{1, 1, 10, 0, 0, 65535, 65535, 65535, 65535}})},
        {"cut short", cutShort},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, opened before initInfo, so the message of an earlier case
        // cannot satisfy the check of a later one.
        testenv::LogCapture log;
        m->initInfo(c.fight);
        EXPECT_EQ(m->getFightRound(), 0);
        // Fight marks these records as won, so false here shows that the refusal overrides the
        // record's own flag.
        EXPECT_FALSE(m->isDuelWon());
        EXPECT_EQ(m->getWinRound(true), 0);
        EXPECT_EQ(m->getWinRound(false), 0);
        EXPECT_FALSE(m->isEmpytSoldier());  // the teams still show
        EXPECT_TRUE(log.contains("bad duel record"));
    }
    m->initInfo(Fight({}, {Gen("2")}, {}));
    EXPECT_TRUE(m->isEmpytSoldier());
}

TEST_F(FightModel, ACutShortAnswerIsRefused) {
    SUserSeizeFight whole = Fight({Gen("1")}, {Gen("2")}, {{1, 1, 10, 0, 0, 1, 0, 0, 0}});
    ByteBuffer bytes;
    whole.Write(bytes);
    SocketPacket cut(0);
    // Dropping the last three bytes leaves the start of the answer readable and the end missing.
    // Read has to notice this by itself and clear the flag that the previous test clears by hand;
    // initInfo then refuses the record on that flag.
    cut.append(bytes.contents(), bytes.size() - 3);
    SUserSeizeFight read;
    read.Read(cut);
    EXPECT_FALSE(read.m_bComplete);
    m->initInfo(read);
    EXPECT_EQ(m->getFightRound(), 0);
}

TEST_F(FightModel, TheSameSeedReplaysTheSameDuel) {
    const SUserSeizeFight fight = Fight({Gen("1"), Gen("3")}, {Gen("2")},
                                        {{1, 1, 300, 0, 0, 4, 3, 1, 1}, {2, 0, 50, 1, 0, 2, 3, 0, 1}}, false);
    const uint32_t seeds[] = {7, 7, 8};
    std::vector<std::vector<int>> runs[3];
    for (int run = 0; run < 3; ++run) {
        // Seeding comes before initInfo because the damages are drawn there, not when they are
        // asked for. It also has to replace the list of zeros from SetUp: with that still in use,
        // seeds 7 and 8 would give equal damages and the last check would fail.
        m->SetSeed(seeds[run]);
        m->initInfo(fight);
        for (int r = 0; r < m->getFightRound(); ++r) runs[run].push_back(Damages(r));
    }
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_NE(runs[0], runs[2]);
}

// Installs no filler, so the manager uses its own lookup in the sample tables. The manager is
// released before the engine is torn down.
class FightModelTables : public testenv::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(testenv::LoadSampleTablesOnce());
    }
    void TearDown() override {
        PVPInfoManager::Release();
        EngineTest::TearDown();
    }
};

TEST_F(FightModelTables, GeneralsComeFromTheGeneralTablesWithTheirBonuses) {
    SDuelGeneralInfo known = Gen("10001", 0, 1.0f);
    known.m_usAttackPlus = 2;
    SDuelGeneralInfo unknown = Gen("424242");
    unknown.m_usAttackPlus = 3;
    unknown.m_usHpPlus = 4;
    PVPInfoManager* m = PVPInfoManager::Instance();
    m->initInfo(Fight({known}, {unknown}, {}));
    EXPECT_FALSE(m->getGeneralName(0, true).empty());
    EXPECT_GT(m->getGeneralStar(0, true), 0);
    // The factor of 1 doubles the attack, and the last argument chooses whether the factor counts.
    // The bonus of 2 points is part of both readings, so the ratio stays exactly 2.
    EXPECT_EQ(m->getAttack(0, true, true), 2 * m->getAttack(0, true, false));
    // Not in the tables: attack and health from the bonuses alone (5 and 10 per point).
    EXPECT_EQ(m->getAttack(0, false, false), 15);
    EXPECT_EQ(m->getGeneralName(0, false), "");
}

}  // namespace
