// The board's flying effects and balls: the magician volley, repeated and area hits, power and heal balls
// with their arcs, the revive effect, and the passive heal after a kept swap.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SoldierFixture.h"
#include "battle/BattleManager.h"
#include "battle/board/BoardTest.h"
#include "battle/board/DispelBall.h"
#include "battle/board/PlayerEffectInfo.h"
#include "battle/enemy/EnemyInfo.h"
#include "battle/enemy/EnemyManager.h"
#include "battle/hud/BattleUIManager.h"
#include "battle/player/PlayerInfo.h"
#include "battle/skill/BattleGeneralInfo.h"
#include "ui/CCTransform.h"
#include "ui/effects/CCAnimeParticle.h"

namespace battletest {
namespace {

using boardtest::ScriptDraws;

constexpr long kPinned = 15;  // spread 1.00; area share 0.681; every chance above 15 passes

// Lets a test put a flying effect on the board directly, without a piece that has to go through
// its attack first.
class Effects : public SoldierTest {
protected:
    // The attack is fixed at 100, so on an enemy of 1000 HP each full hit shows as a loss of 100.
    // The test does not delete the effect; it is handed to the board, and the tests watch it leave
    // the board's list when it ends.
    PlayerEffectInfo* Effect(int type, int row, int column, int combo, int duration) {
        auto* e = new PlayerEffectInfo();
        e->m_nEffectType = type;
        e->m_damage.attack = 100;
        e->m_damage.m_nCombo = combo;
        e->m_nRow = row;
        e->m_nColumn = column;
        e->m_nDuration = duration;
        Board()->PushBackPlayerEffect(e);
        return e;
    }
};

// Checks how a group's combos become a number of bolts: their sum less 2, at least 1 and at most
// 10. The pieces' attack time grows by a factor equal to the bolts, or by 0.2 when there is just
// one, while the volley keeps the time the pieces had before.
TEST_F(Effects, AMagicianGroupFiresBoltsByItsCombos) {
    struct BoltCase {
        const char* name;
        std::vector<int> combos;
        float buff;
        int bolts;
        float factor;
    };
    // Combos 4, 4, 3 add up to 11 and give 9 bolts; 20 would give 18 and is cut to 10. With a buff
    // of 1 the three pieces count 2 each, so 6 gives 4. With 0.5 the running sum goes 1.5 to 1,
    // 2.5 to 2, 3.5 to 3, which gives 1 bolt; truncating only at the end would make it 4 and give
    // 2.
    const BoltCase cases[] = {
        {"combos adding up to 3", {1, 1, 1}, 0, 1, 0.2f},
        {"up to 20", {5, 5, 5, 5}, 0, 10, 10},
        {"up to 11", {4, 4, 3}, 0, 9, 9},
        {"up to 12", {4, 4, 4}, 0, 10, 10},
        {"the combo buff counts for every piece", {1, 1, 1}, 1, 4, 4},
        {"truncated after each addition", {1, 1, 1}, 0.5f, 1, 0.2f},
        {"fewer than nothing", {0, 0, 0}, 0, 1, 0.2f},
    };
    for (const BoltCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The buff is set only when a case has one, so each case has to start from a reset player
        // or it could inherit the buff of the case before.
        ResetPlayer();
        if (c.buff != 0) Status2(PlayerStateInfo::kBuffCombo, c.buff);
        DispelGroup group;
        for (int combo : c.combos) {
            DispelActor* a = Piece("Magician0", 300, 100, combo, 54);
            // A timer other than 0, so that the check for 0 below proves the push restarted it.
            a->m_fAttTimer = 3;
            group.m_vecActor.push_back(a);
        }
        // Read before the push, because the push lengthens the attack time of the pieces
        // themselves.
        const float attTime = group.m_vecActor.front()->m_fAttTime;
        Board()->PushBackMagicAttInfo(group);
        const DispelActor* magic = Board()->GetVecMagicAtt().back();
        EXPECT_EQ(magic->m_nMagicCount, c.bolts);
        EXPECT_FLOAT_EQ(magic->m_fAttTime, attTime);  // the interval between bolts
        EXPECT_EQ(magic->m_grid.m_nType, 300);
        for (const DispelActor* a : group.m_vecActor) {
            EXPECT_FLOAT_EQ(a->m_fAttTime, attTime * (1 + c.factor));
            EXPECT_FLOAT_EQ(a->m_fAttTimer, 0);
        }
    }
}

TEST_F(Effects, BoltsFlyOneIntervalApartAtChosenEnemies) {
    Place({"", ",PDummy"});
    ScriptDraws({kPinned});
    DispelGroup group;
    group.m_vecActor.push_back(Piece("Magician1", 301, 100, 2, 54));  // repeated hits, two per bolt
    group.m_vecActor.push_back(Piece("Magician1", 301, 100, 2, 54));
    const size_t before = Board()->GetVecMagicAtt().size();
    Board()->PushBackMagicAttInfo(group);  // 2 + 2 - 2: two bolts, 8 frames apart
    const DispelActor* magic = Board()->GetVecMagicAtt().back();
    std::vector<int> bolts;
    // A bolt is noticed by the drop in the volley's remaining count, and the frame of that drop is
    // recorded.
    int frame = 0, left = magic->m_nMagicCount;
    EXPECT_GT(Until([&] {
                  ++frame;
                  // The list is checked first, so the volley is no longer read through its pointer
                  // once it has left the board.
                  if (Board()->GetVecMagicAtt().size() == before) return true;
                  if (magic->m_nMagicCount != left) bolts.push_back(frame), left = magic->m_nMagicCount;
                  return false;
              }),
              0);
    ASSERT_EQ(bolts.size(), 2u);
    EXPECT_EQ(bolts[1] - bolts[0], 8);
    // The last bolt may still be on its way when the volley is gone; these frames let it land.
    H().Step(30);
    // Two bolts with two hits of 100 each take 400 and leave 600.
    EXPECT_EQ(At(1, 1)->GetHP(), 1000 - 2 * 2 * 100);
}

// A combo of 3 makes one bolt. With no enemy placed, the volley neither spends it nor drops out of
// the list, even after 40 frames.
TEST_F(Effects, AVolleyWaitsForAnEnemy) {
    DispelGroup group;
    group.m_vecActor.push_back(Piece("Magician1", 301, 100, 3, 54));
    Board()->PushBackMagicAttInfo(group);
    H().Step(40);
    EXPECT_EQ(Board()->GetVecMagicAtt().back()->m_nMagicCount, 1);
    EXPECT_TRUE(Board()->GetVecPlayerEffect().empty());
}

// The block is rows 0 to 2 and columns 2 to 4 around the centre (1,3). The enemies at (0,5) and
// (3,3) stand two cells from the centre and show where the block ends.
TEST_F(Effects, AnAreaHitStrikesItsCellFullyAndTheCellsAroundItInPart) {
    Place({",,PDummy,PDummy,PDummy,PDummy", ",,PDummy,PDummy,PDummy", ",,PDummy,PDummy,PDummy", ",,,PDummy"});
    ScriptDraws({kPinned});
    // With a duration of 5, three quarters is 3.75: after 4 frames the sound has played but no HP
    // is lost yet, and 2 frames later the hit is done and the effect gone.
    PlayerEffectInfo* e = Effect(PlayerEffectInfo::kArea, 1, 3, 1, 5);
    e->m_damage.m_strSound = "voc007";
    H().Step(4);
    EXPECT_EQ(At(1, 3)->GetHP(), 1000);
    EXPECT_EQ(Played("voc007"), 1);  // from three quarters of its time on
    H().Step(2);
    EXPECT_TRUE(Board()->GetVecPlayerEffect().empty());
    EXPECT_EQ(At(1, 3)->GetHP(), 900);
    for (int r = 0; r <= 2; ++r)
        for (int c = 2; c <= 4; ++c)
            if (r != 1 || c != 3) {
                EXPECT_EQ(At(r, c)->GetHP(), 1000 - 68) << r << "," << c;  // 0.681 of it
            }
    EXPECT_EQ(At(0, 5)->GetHP(), 1000);
    EXPECT_EQ(At(3, 3)->GetHP(), 1000);
}

TEST_F(Effects, AnAreaHitStrikesNoMoreThanNineEnemies) {
    Place({",,PDummy,PDummy,PDummy,PDummy", ",,PDummy,PDummy,PDummy", ",,PDummy,PDummy,PDummy"});
    // A tenth enemy moved onto a cell of the block.
    EnemyInfo* extra = At(0, 5);
    // It joins the enemy already standing at (2,4), so ten enemies are now inside a block of nine
    // cells.
    extra->SetCell(2, 4, 1, 1);
    ScriptDraws({kPinned});
    Effect(PlayerEffectInfo::kArea, 1, 3, 1, 1);
    H().Step(3);
    int hit = 0;
    // Counts whoever lost HP; which of the ten is spared is left open.
    for (EnemyInfo* e : E()->GetVecEnemy()) hit += e->GetHP() < 1000;
    EXPECT_EQ(hit, 9);
}

// A combo of 3 with a duration of 5 hits at the end of each 5 frames: 900 after 5, 700 after 15,
// and the effect leaves with its last hit. Type 7 is removed in its first frame without doing
// damage.
TEST_F(Effects, RepeatedHitsStrikeTheirCellOncePerDurationAndAnUnknownTypeEndsAtOnce) {
    Place({",PDummy"});
    ScriptDraws({kPinned});
    Effect(PlayerEffectInfo::kRepeat, 0, 1, 3, 5);
    H().Step(5);
    EXPECT_EQ(At(0, 1)->GetHP(), 900);
    H().Step(10);
    EXPECT_EQ(At(0, 1)->GetHP(), 700);
    EXPECT_TRUE(Board()->GetVecPlayerEffect().empty());
    Effect(7, 0, 1, 3, 5);
    H().Step(1);
    EXPECT_TRUE(Board()->GetVecPlayerEffect().empty());
    EXPECT_EQ(At(0, 1)->GetHP(), 700);
}

TEST_F(Effects, BallsRiseFallOntoTheBarAndGiveChargeOrHp) {
    BattleUIManager* hud = H().Manager()->GetBattleUIManager();
    // Sets the place the balls come down at, so it has to be known before a ball is released.
    hud->SetDispelNumberPos(engine::Point(80, 60));
    auto* g = new BattleGeneralInfo();
    g->InitPower(10, true);
    P()->PushBackGeneral(g);
    ScriptDraws({kPinned});
    Board()->PushBackDispelBall(DispelBall::kPower, 0.5f, engine::Point(300, 400));
    const DispelBall* ball = Board()->GetVecBall().back();
    // The pinned draw of 15 gives 0 + 10 frames of rise and 5 + 20 of fall.
    EXPECT_FLOAT_EQ(ball->GetRiseTime(), 15 % 15 + 10);
    EXPECT_FLOAT_EQ(ball->GetFallTime(), 15 % 10 + 20);
    EXPECT_GT(Until([&] { return Board()->GetVecBall().empty(); }, 200), 0);
    // The general's power goes down as it charges: the ball of 0.5 takes it from 10 to 9.5.
    EXPECT_FLOAT_EQ(g->GetPower(), 9.5f);

    // A heal ball on a HUD without an HP bottle: a bar of no width, no spread to draw from.
    P()->AppendHP(-500);
    Board()->PushBackDispelBall(DispelBall::kHeal, 120, engine::Point(300, 400));
    EXPECT_FLOAT_EQ(Board()->GetVecBall().back()->GetOffsetX(), 0);
    EXPECT_GT(Until([&] { return Board()->GetVecBall().empty(); }, 200), 0);
    // 500 HP were left after the loss, and the ball adds its 120.
    EXPECT_FLOAT_EQ(P()->GetHp(), 620);
    // A heal of a fraction of a point heals 1.
    Board()->PushBackDispelBall(DispelBall::kHeal, 0.2f, engine::Point(300, 400));
    EXPECT_GT(Until([&] { return Board()->GetVecBall().empty(); }, 200), 0);
    EXPECT_FLOAT_EQ(P()->GetHp(), 621);
}

TEST_F(Effects, ABallReleasedRightAboveItsLandingTakesTheWideArc) {
    BattleUIManager* hud = H().Manager()->GetBattleUIManager();
    hud->SetDispelNumberPos(engine::Point(300, 60));
    ScriptDraws({1});  // offset 1 % 192 = 1, kept positive by an odd draw: the landing at x 301
    // These two balls live on the stack and are run by hand below, so the board never steps them.
    DispelBall near;
    near.Init(DispelBall::kPower, 1, engine::Point(300, 400), "", {}, Board()->GetEffectLayer(), hud);
    ASSERT_NE(near.GetParticle(), nullptr);
    EXPECT_TRUE(near.IsWideArc());
    const float ball = near.GetParticle()->GetHeight();
    // The near ball starts 1 beside its landing and rises six ball heights; the far one starts 299
    // away and rises four.
    EXPECT_FLOAT_EQ(near.GetApexY(), 400 + 6 * ball);
    DispelBall far;
    far.Init(DispelBall::kPower, 1, engine::Point(600, 400), "", {}, Board()->GetEffectLayer(), hud);
    EXPECT_FALSE(far.IsWideArc());
    EXPECT_FLOAT_EQ(far.GetApexY(), 400 + 4 * ball);
    // Both land where they aimed (within the last step), on the bar's height, after their wait, rise and
    // fall.
    for (DispelBall* b : {&near, &far}) {
        // Starts at 1 because the Run that reports the landing leaves the loop before the count
        // goes up. The draw of 1 gives a rise of 1 + 10 and a fall of 1 + 20 frames, after a wait
        // of 10.
        int frames = 1;
        while (!b->Run() && frames < 200) ++frames;
        EXPECT_NEAR(frames, 10 + 11 + 21, 1);
        EXPECT_LE(b->GetPosition().y, 60);
        EXPECT_NEAR(b->GetPosition().x, b->GetTarget().x, 15);
    }
}

TEST_F(Effects, AKeptSwapRunsThePassiveHealAndARefusedOneDoesNot) {
    // Letters are the board's piece types in order; the top row first. (0,2) with (0,3) makes A A A.
    const std::vector<std::string> rows = {"BCDABC", "CDABCD", "DABCDA", "ABCDAB", "BCDABC", "AABADD"};
    DispelManager* board = Board();
    // The letters below fill exactly 6 by 6 cells, so a board of another size would make the
    // layout meaningless.
    ASSERT_EQ(board->GetLine(), 6);
    ASSERT_EQ(board->GetColumn(), 6);
    // Writes the layout from the top row down, since row 0 is the bottom of the board. It is run
    // before each swap so that both start from the same pieces.
    auto set = [&] {
        for (int i = 0; i < 6; ++i)
            for (int c = 0; c < 6; ++c)
                board->SetActor(5 - i, c,
                                board->ProductTypeActor(*board->GetVecGridTypeInfo()[rows[i][c] - 'A'],
                                                        GridActor::kStateIdle));
    };
    Passive("8001", "10000|500");
    P()->AppendHP(-500);
    set();
    EXPECT_FALSE(board->TrySwap(1, 0, DispelManager::kRight));  // no line: played forth and back
    EXPECT_FLOAT_EQ(P()->GetHp(), 500);
    set();
    EXPECT_TRUE(board->TrySwap(0, 2, DispelManager::kRight));
    // The kept swap heals 50 on top of 500, and the refused one before it added nothing.
    EXPECT_FLOAT_EQ(P()->GetHp(), 550);
}

TEST_F(Effects, TheReviveEffectShowsCrossAndFlashAndPlaysItsSound) {
    const size_t before = Board()->GetVecGoneEffect().size();
    Board()->PushBackReliveEffect();
    // The cross and the flash are two separate entries in the list, hence the count taken
    // beforehand.
    EXPECT_EQ(Board()->GetVecGoneEffect().size(), before + 2);
    EXPECT_EQ(Played("BattleRebirth"), 1);
}

}  // namespace
}  // namespace battletest
