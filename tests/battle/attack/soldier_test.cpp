// The attacks of matched pieces on test enemies: melee walks and hits per attack time, splash beside the
// locked enemy, charges that stop or pass through, ranged shots and their row targeting, the perfect
// pieces' waits and flash, and what a matched piece and a kept swap hand to the player side.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "SoldierFixture.h"
#include "battle/BattleManager.h"
#include "battle/board/BoardTest.h"
#include "battle/board/DispelBall.h"
#include "battle/board/PlayerEffectInfo.h"
#include "battle/enemy/EnemyInfo.h"
#include "battle/enemy/EnemyManager.h"
#include "battle/player/PlayerInfo.h"
#include "ui/CCTransform.h"
#include "ui/pictures/CCAnimeEx.h"
#include "ui/pictures/CCMovieEx.h"

namespace battletest {
namespace {

using boardtest::ScriptDraws;
using boardtest::SeedDraws;

constexpr long kPinned = 15;  // spread 1.00; every chance above 15 passes; splash factor 0.348

class Soldier : public SoldierTest {};

TEST_F(Soldier, AMeleePieceWalksUpAndHitsOncePerAttackTime) {
    Place({"", "", "", ",,PDummy"});
    EnemyInfo* enemy = At(3, 2);
    ASSERT_NE(enemy, nullptr);
    ScriptDraws({kPinned});
    DispelActor* a = Piece("Infantry0", 0, 100, 3, 1);
    Under(a, enemy);
    ASSERT_FLOAT_EQ(a->m_fAttTime, 8);  // the attack movie's 4 frames, twice
    std::vector<int> hits;
    int frame = 0;
    int hp = enemy->GetHP();
    const float startY = a->m_pRoot->GetPositionY();
    const int done = Until([&] {
        const bool end = Board()->RunAttType1(a);
        ++frame;
        if (enemy->GetHP() != hp) hits.push_back(frame), hp = enemy->GetHP();
        return end;
    });
    EXPECT_GT(done, 0);
    EXPECT_GT(a->m_pRoot->GetPositionY(), startY);  // it walked to the enemy
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(enemy->GetHP(), 700);
    // The timer grows by 2 per nominal frame: a hit every 4 frames once it stands at the enemy.
    EXPECT_EQ(hits[1] - hits[0], 4);
    EXPECT_EQ(hits[2] - hits[1], 4);
}

TEST_F(Soldier, AMeleePieceThatTouchesNoEnemyLeavesAtTheTopOfTheScreen) {
    ASSERT_TRUE(Clear());
    DispelActor* a = Piece("Infantry0", 0, 100, 3, 1);
    a->m_pRoot->SetPosition(300, 500);
    const float top = 1.1041667f * BattleHarness::kWinH * 0.84507f;
    float last = 0;
    EXPECT_GT(Until([&] {
                  last = a->m_pRoot->GetPositionY();
                  return Board()->RunAttType1(a);
              }),
              0);
    EXPECT_GE(last, top);
    EXPECT_EQ(a->m_soldierInfo.m_nCombo, -10);  // ended through its gone animation
}

TEST_F(Soldier, ASplashPieceLocksOneEnemyAndStrikesUpToTwoBesideIt) {
    Place({"", "", ",,PDummy", "PDummy,PDummy,PDummy,PDummy"});
    EnemyInfo* target = At(3, 2);
    ScriptDraws({kPinned});
    DispelActor* a = Piece("Siege0", 500, 100, 2, 2);
    Under(a, target);
    EXPECT_GT(Until([&] { return Board()->RunAttType2(a); }), 0);
    EXPECT_EQ(a->m_unTarget, target->GetSerial());
    EXPECT_EQ(target->GetHP(), 800);
    // Each hit splashes 0.348 of the attack on the row's neighbours; others are left alone.
    EXPECT_EQ(At(3, 1)->GetHP(), 1000 - 2 * 34);
    EXPECT_EQ(At(3, 3)->GetHP(), 1000 - 2 * 34);
    EXPECT_EQ(At(3, 0)->GetHP(), 1000);
    EXPECT_EQ(At(2, 2)->GetHP(), 1000);
}

TEST_F(Soldier, AChargeStopsAtTheFirstEnemyThatDoesNotLetItThrough) {
    struct ChargeCase {
        const char* name;
        std::vector<std::string> rows;
        std::map<int, int> lossByRow;  // column 2
    };
    const ChargeCase cases[] = {
        {"stops at the first", {"", ",,PDummy", ",,PDummy", ",,PDummy"}, {{3, 200}, {2, 0}, {1, 0}}},
        {"passes one that lets it through",
         {"", ",,PDummy", ",,PDummy", ",,PPass"},
         {{3, 200}, {2, 200}, {1, 0}}},
    };
    for (const ChargeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Clear());
        Place(c.rows);
        ScriptDraws({kPinned});
        DispelActor* a = Piece("Cavalry0", 0, 100, 2, 3);  // an infantry id: no cavalry row factor
        Under(a, At(3, 2));
        EXPECT_GT(Until([&] { return Board()->RunAttType3(a); }), 0);
        for (const auto& kv : c.lossByRow) EXPECT_EQ(1000 - At(kv.first, 2)->GetHP(), kv.second) << kv.first;
    }
}

TEST_F(Soldier, RangedShotsKeepToTheGuardsRowAndTheRowsBelow) {
    Place({",PDummy", ",PGuard", ",PDummy", ""});
    SeedDraws(11);
    std::set<int> rows;
    for (int i = 0; i < 300; ++i)
        rows.insert(static_cast<int>(Board()->FindCanAttackRemote(E()->GetVecEnemy())->GetRow()));
    EXPECT_EQ(rows, (std::set<int>{1, 2}));
    // Without a guard every row can be shot at; without a living enemy there is no target.
    ASSERT_TRUE(Clear());
    Place({",PDummy", ",PDummy", ",PDummy"});
    rows.clear();
    for (int i = 0; i < 300; ++i)
        rows.insert(static_cast<int>(Board()->FindCanAttackRemote(E()->GetVecEnemy())->GetRow()));
    EXPECT_EQ(rows, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(Board()->FindCanAttackRemote({}), nullptr);
    // A draw that keeps picking an empty row still ends on the guard's row.
    ASSERT_TRUE(Clear());
    Place({"", "PGuard"});
    ScriptDraws({2});  // row 1 + 2 % 3 = 3, empty
    EXPECT_EQ(Board()->FindCanAttackRemote(E()->GetVecEnemy()), At(1, 0));
}

TEST_F(Soldier, ARangedPieceShootsItsComboAsProjectiles) {
    Place({"", "", "", ",,PDummy"});
    EnemyInfo* enemy = At(3, 2);
    ScriptDraws({kPinned});
    DispelActor* a = Piece("Archer0", 200, 100, 2, 51);
    Under(a, enemy);
    const int frames = Until([&] { return Board()->RunAttType51(a); });
    // Two shots half an attack time apart, then the step ends.
    EXPECT_EQ(frames, 4 + 4 + 1);
    EXPECT_EQ(Board()->GetVecPlayerEffect().size(), 2u);
    H().Step(12);  // a flight lasts nominal fps / 6 frames
    EXPECT_EQ(enemy->GetHP(), 800);
    EXPECT_TRUE(Board()->GetVecPlayerEffect().empty());
}

TEST_F(Soldier, ARapidPieceShootsTheEnemyItLockedUntilItFallsThenLocksAnother) {
    Place({"", "", ",PDummy", ",,PDummy"});
    ScriptDraws({kPinned});
    DispelActor* a = Piece("Archer0", 200, 100, 3, 52);
    Under(a, At(3, 2));
    // Three shots a third of the attack time apart, all at the enemy it locked first.
    EXPECT_EQ(Until([&] { return Board()->RunAttType52(a); }), 3 + 3 + 3 + 1);
    EnemyInfo* locked = E()->FindEnemy(a->m_unTarget);
    ASSERT_NE(locked, nullptr);
    EnemyInfo* other = locked == At(2, 1) ? At(3, 2) : At(2, 1);
    EXPECT_EQ(Board()->GetVecPlayerEffect().size(), 3u);
    H().Step(12);
    EXPECT_EQ(locked->GetHP(), 700);
    EXPECT_EQ(other->GetHP(), 1000);

    // Once the locked enemy falls, the next shot locks the other one.
    const uint32_t gone = a->m_unTarget;
    locked->SetHP(0);
    a->m_soldierInfo.m_nCombo = 1;
    EXPECT_GT(Until([&] { return Board()->RunAttType52(a); }), 0);
    EXPECT_NE(a->m_unTarget, gone);
    EXPECT_EQ(E()->FindEnemy(a->m_unTarget), other);
    H().Step(12);
    EXPECT_EQ(other->GetHP(), 900);
}

TEST_F(Soldier, AnAreaPieceSetsOneEffectOnAChosenEnemyForOneAttackTime) {
    DispelActor* none = Piece("Magician0", 300, 100, 1, 53);
    EXPECT_EQ(Until([&] { return Board()->RunAttType53(none); }), 1);  // no enemy: it ends at once
    EXPECT_TRUE(Board()->GetVecPlayerEffect().empty());

    Place({"", ",PDummy"});
    DispelActor* a = Piece("Magician0", 300, 100, 1, 53);
    EXPECT_FALSE(Board()->RunAttType53(a));
    EXPECT_EQ(E()->FindEnemy(a->m_unTarget), At(1, 1));
    ASSERT_EQ(Board()->GetVecPlayerEffect().size(), 1u);
    const PlayerEffectInfo* effect = Board()->GetVecPlayerEffect()[0];
    EXPECT_EQ(effect->m_nRow, 1);
    EXPECT_EQ(effect->m_nColumn, 1);
    EXPECT_EQ(effect->m_nDuration, static_cast<int>(a->m_fAttTime));
    EXPECT_EQ(effect->m_nEffectType, a->m_nEffectType);
    // The piece ends one attack time after it started, without a second effect.
    EXPECT_EQ(Until([&] { return Board()->RunAttType53(a); }) + 1, static_cast<int>(a->m_fAttTime));
    EXPECT_LE(Board()->GetVecPlayerEffect().size(), 1u);
}

TEST_F(Soldier, AProjectileWhoseTargetDiedInFlightHitsNothingAndStillEnds) {
    Place({"", "", "", ",,PDummy"});
    EnemyInfo* enemy = At(3, 2);
    DispelActor* a = Piece("Archer0", 200, 100, 1, 51);
    Under(a, enemy);
    ASSERT_EQ(
        Until([&] { return !Board()->GetVecPlayerEffect().empty() || Board()->RunAttType51(a); }, 20) > 0,
        true);
    enemy->SetHP(0);
    const size_t effects = Board()->GetVecGoneEffect().size();
    EXPECT_GT(Until([&] { return Board()->GetVecPlayerEffect().empty(); }, 20), 0);
    EXPECT_EQ(Board()->GetVecGoneEffect().size(), effects + 1);  // its hit effect still shows
    for (EnemyInfo* e : E()->GetVecEnemy()) EXPECT_FALSE(e->IsOnField());
}

TEST_F(Soldier, PerfectPiecesWaitByClassBeforeTheyAttack) {
    struct PerfectCase {
        const char* soldier;
        int type;
        int waitFrames;   // the attack movie is held this long
        int readyFrames;  // and the piece attacks once the movie has also grown to 1.1
        float walk, attTime;
    };
    const PerfectCase cases[] = {
        {"Infantry0", 0, 6, 10, 1.5f, 1},  {"Cavalry0", 100, 6, 10, 1.5f, 1}, {"Siege0", 500, 6, 10, 1.5f, 1},
        {"Archer0", 200, 24, 24, 1, 0.5f}, {"Magician0", 300, 1, 10, 1, 1},   {"Nurse0", 400, 1, 10, 1, 1},
    };
    for (const PerfectCase& c : cases) {
        SCOPED_TRACE(c.soldier);
        DispelActor* a = Piece(c.soldier, c.type, 100, 1, 1);
        a->m_sNeighbour = 2;
        const float walk = a->m_fWalkSpeed, attTime = a->m_fAttTime;
        int waited = 0, ready = 0;
        for (int frame = 1; frame <= 60 && !ready; ++frame) {
            if (Board()->WaitForPerfectDispelReady(a)) ready = frame;
            if (!waited && a->m_fPerfectTimer >= a->m_fPerfectTime) waited = frame;
        }
        EXPECT_EQ(waited, c.waitFrames);
        EXPECT_EQ(ready, c.readyFrames);
        EXPECT_FLOAT_EQ(a->m_fWalkSpeed, walk * c.walk);
        EXPECT_FLOAT_EQ(a->m_fAttTime, attTime * c.attTime);
        EXPECT_FLOAT_EQ(a->m_fAttScale, 1.1f);
    }
    // Pieces of smaller groups and special pieces attack at once.
    EXPECT_TRUE(Board()->WaitForPerfectDispelReady(Piece("Infantry0", 0, 100, 1, 1)));
    DispelActor* special = Piece("Infantry0", 99, 100, 1, 1);
    special->m_sNeighbour = 3;
    EXPECT_TRUE(Board()->WaitForPerfectDispelReady(special));
}

TEST_F(Soldier, APerfectPieceFlashesBetweenWhiteAndRed) {
    DispelActor* a = Piece("Infantry0", 0, 100, 1, 1);
    std::vector<int> levels;
    for (int i = 0; i < 25; ++i) {
        Board()->FlashDispelActorAtt(a);
        levels.push_back(a->m_byFlashLevel);
    }
    EXPECT_EQ(levels[0], 239);
    EXPECT_EQ(levels[11], 63);  // at 64 or below it turns
    EXPECT_EQ(levels[12], 79);
    EXPECT_EQ(levels[19], 191);  // above 190 it turns again
    EXPECT_EQ(levels[20], 175);
    const CCMovieEx* attack = a->GetMovie(DispelActor::kAttack);
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(attack->GetColor().r, 255);
    EXPECT_EQ(attack->GetColor().g, levels.back());
}

TEST_F(Soldier, WaitingAndHealingPiecesEndAfterOneAttackTime) {
    DispelActor* wait = Piece("Magician0", 300, 100, 1, 54);
    EXPECT_EQ(Until([&] { return Board()->RunAttType54(wait); }), 8);
    DispelActor* healer = Piece("Nurse0", 400, 30, 1, 55);
    const size_t balls = Board()->GetVecBall().size();
    EXPECT_EQ(Until([&] { return Board()->RunAttType55(healer); }), 8);
    ASSERT_EQ(Board()->GetVecBall().size(), balls + 1);
    EXPECT_EQ(Board()->GetVecBall().back()->GetType(), DispelBall::kHeal);
    EXPECT_FLOAT_EQ(Board()->GetVecBall().back()->GetValue(), 30);
}

TEST_F(Soldier, AMatchedPieceReleasesItsPowerBallAndTakesTheComboBuff) {
    Status2(PlayerStateInfo::kBuffPower, 0.5f);
    Status2(PlayerStateInfo::kBuffCombo, 2);
    DispelManager* board = Board();
    DispelActor* a = board->GetActor(0, 0);
    ASSERT_NE(a, nullptr);
    const int combo = a->m_soldierInfo.m_nCombo;
    const float power = a->m_soldierInfo.m_fPower;
    const size_t balls = board->GetVecBall().size();
    a->m_grid.m_sState = GridActor::kStateDispel;
    board->DoSoldierState();
    ASSERT_EQ(board->GetVecBall().size(), balls + 1);
    EXPECT_EQ(board->GetVecBall().back()->GetType(), DispelBall::kPower);
    EXPECT_FLOAT_EQ(board->GetVecBall().back()->GetValue(), power + 0.5f);
    EXPECT_EQ(a->m_soldierInfo.m_nCombo, combo + 2);
    EXPECT_EQ(a->m_grid.m_sState, GridActor::kStateDispelPlay);
}

}  // namespace
}  // namespace battletest
