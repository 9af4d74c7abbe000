// The player side: buff lists read as their largest entry, the order of an enemy hit, heals and their
// statistics, the HP set-up at battle start, skill charge and the passive heal and charge after a match.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "battle/BattleCheck.h"
#include "battle/BattleManager.h"
#include "battle/board/BoardTest.h"
#include "battle/board/DispelManager.h"
#include "battle/enemy/EnemyInfo.h"
#include "battle/enemy/EnemyManager.h"
#include "battle/enemy/PlayerNumberHeal.h"
#include "battle/player/PlayerInfo.h"
#include "battle/player/PlayerStateInfo.h"
#include "battle/skill/BattleGeneralInfo.h"
#include "foundation/tables/CMainGeneralSkillTable.h"
#include "model/GameInfo.h"
#include "ui/CCTransform.h"
#include "ui/pictures/CCAnimeEx.h"

namespace battletest {
namespace {

using boardtest::ScriptDraws;

// Needs no battle: the lists are plain data. Statuses of one kind do not add up, because a reader
// gets the largest entry of a list.
TEST(PlayerStateInfo, ListsReadAsTheirLargestEntry) {
    PlayerStateInfo s;
    EXPECT_FLOAT_EQ(s.GetMax2(PlayerStateInfo::kBuffDef), 0);  // empty
    for (float v : {50.0f, 80.0f}) s.GetList2(PlayerStateInfo::kBuffDef)->push_back(new PlayerSkillState2{v});
    EXPECT_FLOAT_EQ(s.GetMax2(PlayerStateInfo::kBuffDef), 80);  // two defence-up statuses: 80, not 130
    for (float v : {-5.0f, 0.0f}) s.GetList2(PlayerStateInfo::kBuffAtt)->push_back(new PlayerSkillState2{v});
    // The search starts from 0, so the entry of -5 cannot show through as a negative buff.
    EXPECT_FLOAT_EQ(s.GetMax2(PlayerStateInfo::kBuffAtt), 0);  // nothing above 0
    // Chance and value are the largest of each, from different entries.
    s.GetList1(PlayerStateInfo::kDodge)->push_back(new PlayerSkillState{3000, 10});
    s.GetList1(PlayerStateInfo::kDodge)->push_back(new PlayerSkillState{1000, 40});
    // The rate 3000 comes from the first entry and the value 40 from the second, a pair that no
    // single status holds.
    const PlayerStateInfo::Max1 m = s.GetMax1(PlayerStateInfo::kDodge);
    EXPECT_EQ(m.m_nRate, 3000);
    EXPECT_FLOAT_EQ(m.m_fValue, 40);
    // Lists of the other kind or out of range are not there.
    EXPECT_EQ(s.GetList1(PlayerStateInfo::kBuffAtt), nullptr);
    // A number has entries of one kind, and asking for the other kind gives null instead of an
    // empty list. ResetPlayer depends on this when it walks through all numbers.
    EXPECT_EQ(s.GetList2(PlayerStateInfo::kDodge), nullptr);
    EXPECT_EQ(s.GetList2(19), nullptr);
    // List numbers start at 1, so 0 is out of range at the lower end.
    EXPECT_EQ(s.GetList1(0), nullptr);
}

// One enemy hit of raw damage 100 on a player side without defence (so it is reduced to 100).
struct HitCase {
    const char* name;
    // Runs after the player side was reset and its HP set, so a case adds just what it is about.
    std::function<void(PlayerTest&)> setUp;
    // At most 1000, the maximum that ResetPlayer gives.
    float hpBefore;
    float hpAfter;
    // Measured from 1000, to which the enemy is refilled before each case.
    int enemyLoss;   // what the enemy on the field lost to reflections
    int hitSounds;   // "voc002"
    int healSounds;  // "voc012"
};

class Player : public PlayerTest {};

TEST_F(Player, AHitGoesThroughItsStepsInOrder) {
    Place({"PDummy"});
    // One enemy serves all cases. The largest reflection takes 100 of its 1000 HP, so it stays
    // alive and the pointer stays good.
    EnemyInfo* enemy = At(0, 0);
    ASSERT_NE(enemy, nullptr);
    using S = PlayerStateInfo;
    // The expected numbers follow from the raw 100. A damage-heal value of 5000 heals 50, from 500
    // to 550. The passive of -2000 leaves 80 of the hit and the rate status of 2500 leaves 75. A
    // rate of 10000 would leave nothing, so the minimum of 1 applies and the HP ends at 999.
    const HitCase cases[] = {
        {"invincible", [](PlayerTest& t) { t.P()->SetInvincible(5); }, 1000, 1000, 0, 0, 0},
        {"damage suck as large as the hit ends it before reflect and dodge",
         [](PlayerTest& t) {
             // The suck takes 100 of 100 and nothing is left to reflect: had the reflect status
             // below come first, the enemy would have lost 50.
             t.Status1(S::kDamageSuck, 10000, 100);
             t.Status1(S::kReflect, 10000, 5000);
         },
         1000, 1000, 0, 0, 0},
        {"damage suck takes its part", [](PlayerTest& t) { t.Status1(S::kDamageSuck, 10000, 60); }, 1000, 960,
         0, 1, 0},
        {"damage suck whose chance fails", [](PlayerTest& t) { t.Status1(S::kDamageSuck, 0, 60); }, 1000, 900,
         0, 1, 0},
        {"the main skill's reflect blocks the hit", [](PlayerTest& t) { t.Passive("6001", "10000"); }, 1000,
         1000, 100, 0, 0},
        {"a reflect status blocks the hit", [](PlayerTest& t) { t.Status1(S::kReflect, 10000, 5000); }, 1000,
         1000, 50, 0, 0},
        {"a reflect-while-hit status reflects and the hit lands",
         [](PlayerTest& t) { t.Status1(S::kReflectAttacked, 10000, 5000); }, 1000, 900, 50, 1, 0},
        {"both reflect statuses",
         [](PlayerTest& t) {
             // The two rates add up, 2000 + 3000 = 5000, so the enemy loses 50 once. The plain
             // reflect decides about the hit itself, which is blocked.
             t.Status1(S::kReflect, 10000, 2000);
             t.Status1(S::kReflectAttacked, 10000, 3000);
         },
         1000, 1000, 50, 0, 0},
        {"a dodge status", [](PlayerTest& t) { t.Status1(S::kDodge, 10000, 0); }, 1000, 1000, 0, 0, 0},
        {"the main skill's dodge", [](PlayerTest& t) { t.Passive("7001", "10000"); }, 1000, 1000, 0, 0, 0},
        {"damage heal heals instead", [](PlayerTest& t) { t.Status1(S::kDamageHeal, 10000, 5000); }, 500, 550,
         0, 0, 1},
        {"damage heal heals at least 1", [](PlayerTest& t) { t.Status1(S::kDamageHeal, 10000, 1); }, 500, 501,
         0, 0, 1},
        {"the hit lands", [](PlayerTest&) {}, 1000, 900, 0, 1, 0},
        {"a passive that lowers the damage taken", [](PlayerTest& t) { t.Passive("4001", "10000|-2000"); },
         1000, 920, 0, 1, 0},
        {"a damage-taken rate status", [](PlayerTest& t) { t.Status2(S::kBuffDamageRate, 2500); }, 1000, 925,
         0, 1, 0},
        {"every landed hit takes at least 1", [](PlayerTest& t) { t.Status2(S::kBuffDamageRate, 10000); },
         1000, 999, 0, 1, 0},
    };
    // One script covers all cases: a chance of 10000 passes the draw of 15 and a chance of 0 fails
    // it.
    ScriptDraws({15});  // every chance above 15 passes; the spread of a reflected hit is 1.00
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Statuses, passives and invincibility of the previous case would otherwise act on this
        // hit too.
        ResetPlayer();
        // The reset leaves 1000 HP, so a case that starts at 500 loses 500 here and one that
        // starts at 1000 loses nothing.
        P()->AppendHP(c.hpBefore - 1000);
        enemy->SetHP(1000);
        c.setUp(*this);
        // The sound log runs on through all cases, so a case is judged by the difference and not
        // by the total.
        const int hits = Played("voc002"), heals = Played("voc012");
        P()->Attacked(100);
        EXPECT_FLOAT_EQ(P()->GetHp(), c.hpAfter);
        EXPECT_EQ(1000 - enemy->GetHP(), c.enemyLoss);
        EXPECT_EQ(Played("voc002") - hits, c.hitSounds);
        EXPECT_EQ(Played("voc012") - heals, c.healSounds);
    }
}

TEST_F(Player, ALandedHitShowsItsNumberFlashesTheScreenAndFillsTheReflectStore) {
    DispelManager* board = DispelManager::s_pDispelManager;
    ASSERT_NE(board, nullptr);
    // The store starts at 0 and grows by the damage of the landed hit; its chance of 10000 keeps
    // the roll from mattering.
    PlayerSkillState* store = Status1(PlayerStateInfo::kReflectStore, 10000, 0);
    // Numbers from before may still be on the board, so the test counts from here.
    const size_t numbers = board->GetVecNumber().size();
    P()->Attacked(100);
    EXPECT_EQ(P()->GetDamageTaken(), 100);
    EXPECT_FLOAT_EQ(store->m_fValue, 100);
    ASSERT_EQ(board->GetVecNumber().size(), numbers + 1);
    EXPECT_GT(P()->GetBloodTimer(), 0);
    ASSERT_NE(P()->GetScreenBlood(), nullptr);
    // Read while the flash is on, as the base for the hidden position checked below.
    const float shown = P()->GetScreenBlood()->GetPositionY();
    // The flash lasts 30 nominal frames, then parks the corners off screen.
    H().Step(31);
    // 31 steps, one more than the flash lasts, so the timer has run out and the corners have been
    // moved.
    EXPECT_FLOAT_EQ(P()->GetBloodTimer(), 0);
    EXPECT_FLOAT_EQ(P()->GetScreenBlood()->GetPositionY(), shown + PlayerInfo::kBloodHideOffset);

    // A passive that lowers the damage names itself beside the number.
    Passive("4001", "10000|-2000");
    P()->Attacked(100);
    // The newest number stands at the back of the list.
    auto* named = static_cast<PlayerNumberHeal*>(board->GetVecNumber().back());
    EXPECT_NE(named->GetSkillEffect(), nullptr);
}

TEST_F(Player, DefenceLowersHitsButEveryHitTakesAtLeastOne) {
    // At level 1 the share is 900 / 1010, about 89 %, so a hit of 100 would cost about 11 HP. The
    // checks below give a range, since the result depends on the level.
    P()->AppendDefence(900);  // 900 / (900 + level x 10 + 100): most of a hit
    const float before = P()->GetHp();
    P()->Attacked(100);
    const float lost = before - P()->GetHp();
    EXPECT_GE(lost, 1);
    EXPECT_LT(lost, 100);
    // With a defence this large the formula leaves next to nothing of a hit, and the minimum of 1
    // takes over.
    P()->AppendDefence(1e9f);
    const float hp = P()->GetHp();
    P()->Attacked(1);
    EXPECT_FLOAT_EQ(hp - P()->GetHp(), 1);
}

TEST_F(Player, HealsFillToTheMaximumAndTheStatisticsRecordWhatChanged) {
    BattleCheck* check = H().Manager()->GetBattleCheck();
    // The statistics are running totals of the battle, so the test compares differences.
    const float healed = check->m_fHealTotal, lost = check->m_fDamageTotal;
    P()->AppendHP(-300.5f);
    EXPECT_FLOAT_EQ(P()->GetHp(), 699.5f);
    P()->Heal(1000, H().Manager()->GetBattleUIManager(), "");
    EXPECT_FLOAT_EQ(P()->GetHp(), 1000);  // to the maximum, fractions included
    // The heal of 1000 counts as 300.5, the part that was missing to the maximum.
    EXPECT_FLOAT_EQ(check->m_fHealTotal - healed, 300.5f);
    P()->AppendHP(-5000);  // a loss stops at 0
    EXPECT_FLOAT_EQ(P()->GetHp(), 0);
    // The loss of 5000 counts as 1000, all the HP there was; together with the first loss that
    // makes 1300.5.
    EXPECT_FLOAT_EQ(check->m_fDamageTotal - lost, 300.5f + 1000);

    // HP above a maximum that shrank (a maximum-HP buff ended) is not lowered by a heal.
    PlayerSkillState2* bonus = Status2(PlayerStateInfo::kBuffHpMax, 500);
    // Fills up to the raised maximum of 1000 + 500.
    P()->AppendHP(1500);
    EXPECT_FLOAT_EQ(P()->GetHp(), 1500);
    // Taken off the list before the delete, so that the player side does not keep a pointer to a
    // freed status.
    P()->GetStateInfo().GetList2(PlayerStateInfo::kBuffHpMax)->clear();
    delete bonus;
    const float before = check->m_fHealTotal;
    P()->Heal(10, H().Manager()->GetBattleUIManager(), "");
    // The maximum is back at 1000 and the HP above it stays, so nothing changed and the statistics
    // record nothing.
    EXPECT_FLOAT_EQ(P()->GetHp(), 1500);
    EXPECT_FLOAT_EQ(check->m_fHealTotal, before);

    // A loss through Heal sinks its number.
    DispelManager* board = DispelManager::s_pDispelManager;
    P()->Heal(-20, H().Manager()->GetBattleUIManager(), "");
    // 1500 - 20: a loss is taken from the HP as it is, without first cutting it to the maximum.
    EXPECT_FLOAT_EQ(P()->GetHp(), 1480);
    auto* loss = static_cast<PlayerNumberHeal*>(board->GetVecNumber().back());
    EXPECT_LT(loss->GetSpeedY(), 0);
}

TEST_F(Player, AReviveGivesAtLeastOneHpAndThreeSecondsOfInvincibility) {
    Place({"PDummy"});  // a still enemy keeps the stage from being won (and paused by its win frame)
    P()->AppendHP(-1000);
    P()->Relive(0.2f);  // a revive share too small to make a whole point
    // The share of 0.2 is raised to 1, because a player side revived with less than a point would
    // be as good as beaten.
    EXPECT_FLOAT_EQ(P()->GetHp(), 1);
    EXPECT_FLOAT_EQ(P()->GetInvincible(), 3 * CCAnimeEx::s_fps);
    // A hit right after the revive must not take the single HP, which is what the three seconds
    // are for.
    P()->Attacked(100);
    EXPECT_FLOAT_EQ(P()->GetHp(), 1);
    // Three seconds' worth of frames, at which point the counter has reached 0 or less.
    H().Step(3 * CCAnimeEx::s_fps);
    EXPECT_LE(P()->GetInvincible(), 0);
    P()->Relive(2000);
    EXPECT_FLOAT_EQ(P()->GetHp(), 1000);  // never above the maximum
}

TEST_F(Player, ChargeMovesWithinItsRangeForGeneralsWithASkill) {
    auto* ready = new BattleGeneralInfo();
    // The general starts with a full charge of 10, which is also the upper limit tested below.
    ready->InitPower(10, true);
    auto* none = new BattleGeneralInfo();
    // Having no skill, this general keeps its 1 through all changes.
    none->InitPower(1, false);
    P()->PushBackGeneral(ready);
    P()->PushBackGeneral(none);
    P()->AppendPower(-4);
    EXPECT_FLOAT_EQ(ready->GetPower(), 6);
    EXPECT_FLOAT_EQ(none->GetPower(), 1);
    P()->AppendPower(-100);
    // 6 - 100 stops at 0, and the +100 that follows stops at 10.
    EXPECT_FLOAT_EQ(ready->GetPower(), 0);
    P()->AppendPower(100);
    EXPECT_FLOAT_EQ(ready->GetPower(), 10);
    P()->AppendPower(-7);
    // Brings the charge from 3 back to full.
    P()->ResetAllSkillPower();
    EXPECT_FLOAT_EQ(ready->GetPower(), 10);
}

TEST_F(Player, AMatchingSwapHealsAndChargesThroughThePassives) {
    auto* g = new BattleGeneralInfo();
    g->InitPower(10, true);
    P()->PushBackGeneral(g);
    Passive("8001", "10000|500");   // heal 5 % of the maximum HP
    Passive("13001", "10000|2.5");  // charge 2.5
    // Leaves 500 HP, so that the heal has room and is not cut by the maximum.
    P()->AppendHP(-500);
    const size_t banners = P()->GetMainSkillEffectManager()->GetVecEffect().size();
    P()->MainSkillHealAndCD(H().Manager()->GetBattleUIManager(), engine::Point(100, 100));
    // 500 of 10000 is 5 % of the maximum of 1000, so 50 is added to the 500.
    EXPECT_FLOAT_EQ(P()->GetHp(), 550);
    // The charge passive takes its amount off the counter: 10 - 2.5.
    EXPECT_FLOAT_EQ(g->GetPower(), 7.5f);
    EXPECT_EQ(P()->GetMainSkillEffectManager()->GetVecEffect().size(), banners + 1);  // the charge's banner

    // A heal below one point still heals 1; failed chances do nothing.
    ResetPlayer(10);
    P()->AppendHP(-5);
    Passive("8001", "10000|1");
    P()->MainSkillHealAndCD(H().Manager()->GetBattleUIManager(), engine::Point());
    // 1 of 10000 of a maximum of 10 is 0.001, which is raised to 1: 5 + 1.
    EXPECT_FLOAT_EQ(P()->GetHp(), 6);
    ResetPlayer(10);
    P()->AppendHP(-5);
    Passive("8001", "1|500");
    // The passive's chance of 1 in 10000 fails at a draw of 9999, so the HP stays at 5.
    ScriptDraws({9999});
    P()->MainSkillHealAndCD(H().Manager()->GetBattleUIManager(), engine::Point());
    EXPECT_FLOAT_EQ(P()->GetHp(), 5);
}

TEST_F(Player, InvincibilityRunsOutWithTheFrames) {
    P()->SetInvincible(30);
    const float time = P()->GetBattleTime();
    H().Step(10);
    // Each frame takes 1 off: 30 - 10.
    EXPECT_FLOAT_EQ(P()->GetInvincible(), 20);
    EXPECT_FLOAT_EQ(P()->GetBattleTime(), time + 10);
    P()->Attacked(100);
    EXPECT_FLOAT_EQ(P()->GetHp(), 1000);
    H().Step(20);
    P()->Attacked(100);
    // After 30 frames the counter is at 0, which no longer protects, and the same hit costs 100.
    EXPECT_FLOAT_EQ(P()->GetHp(), 900);
}

// The HP set-up at battle start, from the team of the player record.
class PlayerHp : public BattleTest {
protected:
    // The team is the test's own.
    void SetUp() override {
        BattleTest::SetUp();
        // Empties the slots without deleting what they pointed to, since those records were not
        // made by this class.
        for (auto*& g : GameInfo::s_gameInfo.m_userInfo.m_pTeamGeneral) g = nullptr;
    }
    void TearDown() override {
        SGameUserInfo& user = GameInfo::s_gameInfo.m_userInfo;
        // The slots are cleared before the generals are freed, so the shared player record does
        // not keep dangling pointers.
        for (auto*& g : user.m_pTeamGeneral) g = nullptr;
        for (SUserGeneralInfo* g : m_generals) delete g;
        user.m_nHp = m_nHp;
        BattleTest::TearDown();
    }
    // Puts a general into a team slot. The fixture owns it and deletes it in TearDown. This has to
    // happen before the battle opens if the general should count in its HP set-up.
    SUserGeneralInfo* General(int slot, const char* id, float hp, int character) {
        auto* g = new SUserGeneralInfo();
        g->m_strGeneralId = id;
        g->m_fLevelHp = hp;
        g->m_nCharacterIndex = character;
        // The same defence for everyone, so the total tells how many generals were counted.
        g->m_nDefence = 7;
        GameInfo::s_gameInfo.m_userInfo.m_pTeamGeneral[slot] = g;
        m_generals.push_back(g);
        return g;
    }
    std::vector<SUserGeneralInfo*> m_generals;
    // Taken when the fixture is built, before a test writes its own HP, and put back in TearDown
    // because the record is shared by all tests.
    int m_nHp = GameInfo::s_gameInfo.m_userInfo.m_nHp;
};

TEST_F(PlayerHp, WithoutStageGeneralsTheHpComesFromTheFiveTeamSlots) {
    GameInfo::s_gameInfo.m_userInfo.m_nHp = 100;
    General(0, "10003", 1000, 1);  // main general: its passive raises the maximum HP by 10 %
    General(2, "10001", 500, 2);
    ASSERT_NE(H().Open("s10001-1"), nullptr);
    PlayerInfo* p = BattleManager::s_pPlayerInfo;
    // (100 + 1000 + 500) x 1.1 = 1760; the empty slots add nothing.
    EXPECT_FLOAT_EQ(p->GetMaxHp(), (100 + 1000 + 500) * 1.1f);
    EXPECT_FLOAT_EQ(p->GetHp(), p->GetMaxHp());
    EXPECT_FLOAT_EQ(p->GetDefence(), 14);  // both generals' defence
    const BattleCheck* check = H().Manager()->GetBattleCheck();
    EXPECT_FLOAT_EQ(check->m_fHpRate, 1.1f);
    EXPECT_FLOAT_EQ(check->m_fHpBonus, 1);
    // Slots 0 and 2 are filled, and the statistics list them without gaps, so index 1 is the
    // general of slot 2.
    ASSERT_EQ(check->m_vecGeneral.size(), 2u);
    EXPECT_EQ(check->m_vecGeneral[1].m_strGeneralKey, "10001");
    EXPECT_FLOAT_EQ(check->m_vecGeneral[1].m_fHp, 500);
    EXPECT_FLOAT_EQ(check->m_vecGeneral[1].m_fSpecial, 1);
}

TEST_F(PlayerHp, APassiveForListedCharactersCountsInTheBattleAsInTheStatistics) {
    GameInfo::s_gameInfo.m_userInfo.m_nHp = 0;
    const SUserGeneralInfo* listed = General(1, "10001", 1000, 4);
    const SUserGeneralInfo* other = General(2, "10002", 1000, 5);
    ASSERT_NE(H().Open("s10001-1"), nullptr);
    PlayerInfo* p = BattleManager::s_pPlayerInfo;
    // Removes whatever passives the opening built, so that the row below is the one that counts.
    p->GetMainSkillManager().Clear();
    CMainGeneralSkillTable row;
    row.m_strValue = "2000";
    row.m_strParam = "4";
    p->GetMainSkillManager().CreateMainSkills("10001", row, nullptr);
    // 1 + 2000 / 10000 for character 4, which the row lists. Character 5 is not listed and keeps
    // the factor 1.
    EXPECT_FLOAT_EQ(p->GetMainGeneralSpecialBuff(listed), 1.2f);
    EXPECT_FLOAT_EQ(p->GetMainGeneralSpecialBuff(other), 1);
    // No general gives 0 and not the neutral 1.
    EXPECT_FLOAT_EQ(p->GetMainGeneralSpecialBuff(nullptr), 0);
    // Sets the maximum to 0, so that the second set-up does not add to what the opening had
    // already reached.
    p->AppendInitMaxHP(0);
    p->InitPlayerInfo();
    // The player's own HP is 0 here, so the sum is the two generals alone: 1200 + 1000.
    EXPECT_FLOAT_EQ(p->GetMaxHp(), 1000 * 1.2f + 1000);
}

TEST_F(PlayerHp, APassiveForListedCharactersRaisesTheirTroopsAttack) {
    GameInfo::s_gameInfo.m_userInfo.m_nHp = 100;
    ASSERT_NE(H().Open("s10001-1"), nullptr);
    PlayerInfo* p = BattleManager::s_pPlayerInfo;
    CMainGeneralSkillTable row;
    row.m_strValue = "1500";
    row.m_strParam = "2|3";
    p->GetMainSkillManager().CreateMainSkills("11001", row, nullptr);
    const std::vector<DispelManager::CharacterAttackBonus> bonuses = p->GetCharacterAttackBonuses();
    // One passive makes one bonus that carries both of its characters, not one bonus for each.
    ASSERT_EQ(bonuses.size(), 1u);
    EXPECT_EQ(bonuses[0].m_nValue, 1500);
    EXPECT_EQ(bonuses[0].m_vecTarget, (std::vector<int>{2, 3}));
}

TEST_F(PlayerHp, PartnerBondsRaiseTheirFactors) {
    GameInfo::s_gameInfo.m_userInfo.m_nHp = 1000;
    ASSERT_NE(H().Open("s10001-1"), nullptr);
    PlayerInfo* p = BattleManager::s_pPlayerInfo;
    // Attack, critical and HP factors start at 1 and grow by the bond, while the damage reduction
    // starts at 0.
    p->AppendBond(PlayerInfo::kBondAttack, 0.1f);
    p->AppendBond(PlayerInfo::kBondMaxHp, 0.5f);
    p->AppendBond(PlayerInfo::kBondCritical, 0.2f);
    p->AppendBond(PlayerInfo::kBondDamageReduce, 0.3f);
    p->AppendBond(9, 5);  // other kinds count for nothing
    EXPECT_FLOAT_EQ(p->GetAttackFactor(), 1.1f);
    EXPECT_FLOAT_EQ(p->GetCriticalFactor(), 1.2f);
    EXPECT_FLOAT_EQ(p->GetDamageReduce(), 0.3f);
    // Called after the bonds are in, because it works their HP factor into a maximum that the
    // opening had already set: 1000 becomes 1500.
    p->AppendPlayerMaxHpJP();
    EXPECT_FLOAT_EQ(p->GetMaxHp(), 1000 * 1.5f);
    EXPECT_FLOAT_EQ(H().Manager()->GetBattleCheck()->m_fHpBonus, 1.5f);
    p->Attacked(100);  // the bonds' reduction: 30 % less
    // The hit starts from 1500, so the bond raised the current HP along with the maximum.
    EXPECT_FLOAT_EQ(p->GetHp(), 1500 - 70);
}

}  // namespace
}  // namespace battletest
