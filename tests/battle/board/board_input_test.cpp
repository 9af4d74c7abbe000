// Touches on the board through the game layer's dispatch: drags, quick swipes, kept and refused swaps.
#include <gtest/gtest.h>

#include "BoardTest.h"
#include "ui/CCTransform.h"
#include "ui/pictures/CCAnimeEx.h"

namespace boardtest {
namespace {

// No line anywhere; swapping (0,2) B with (0,3) A makes A A A in the bottom row.
const std::vector<std::string> kBoard = {
    "CDEFCDE",
    "DEFCDEF",
    "EFCDEFC",
    "AABACDE",
};

class BoardInput : public BoardTest {
protected:
    // The base set-up has to come first, since it prepares the scene the board runs on. Each test
    // then starts from the same six-type board, which has no line.
    void SetUp() override {
        BoardTest::SetUp();
        MakeBoard(4, 7, "ABCDEF");
        SetRows(kBoard);
    }
    // An empty cell gives -1, so a check on a missing piece fails instead of reading through a
    // null pointer.
    int16_t State(int row, int column) const {
        const DispelActor* a = m_board->GetActor(row, column);
        return a ? a->m_grid.m_sState : -1;
    }
    // The drawn position, which lags behind the grid: a kept swap exchanges the cells at once
    // while the roots still travel.
    engine::Point Root(const DispelActor* a) const { return a->m_pRoot->GetPosition(); }
    // Begins on a cell, moves by (dx, dy) and releases there.
    void Gesture(int row, int column, float dx, float dy, bool move = true) {
        const engine::Point p = Cell(row, column);
        Touch(0, p.x, p.y);
        if (move) Touch(1, p.x + dx, p.y + dy);
        Touch(2, p.x + dx, p.y + dy);
    }
};

TEST_F(BoardInput, AKeptSwapTakesTenNominalFramesAtAnyFrameRate) {
    for (float fps : {60.0f, 30.0f}) {
        SCOPED_TRACE(fps);
        SetRows(kBoard);
        // Tells the animations the frame rate. Ten nominal frames at 60 are five at 30, both a
        // sixth of a second.
        CCAnimeEx::s_tickCount = fps;
        // The pieces are taken before the gesture, because afterwards the same cells hold the
        // other one.
        DispelActor* b = m_board->GetActor(0, 2);
        DispelActor* a = m_board->GetActor(0, 3);
        Gesture(0, 2, 70, 0);  // deep into the right neighbour
        ASSERT_EQ(m_board->GetActor(0, 3), b);
        ASSERT_EQ(m_board->GetActor(0, 2), a);
        EXPECT_EQ(b->m_grid.m_sState, GridActor::kStateSwapTo);
        EXPECT_EQ(a->m_grid.m_sState, GridActor::kStateSwapFrom);
        // Both rounds use one board and the counter is not reset between them, so the second round
        // reads 2.
        EXPECT_EQ(m_board->GetDispelCount(), fps == 60 ? 1 : 2);
        const int frames = fps == 60 ? 10 : 5;
        // One frame short of the end: the piece must still be on its way, so that the next frame
        // alone brings the arrival.
        Frames(frames - 1);
        EXPECT_EQ(b->m_grid.m_sState, GridActor::kStateSwapTo);
        EXPECT_LT(Root(b).x, m_board->GetCellX(3));
        Frame();
        // Arrived, at rest, and at once matched: the bottom row now holds A A A.
        EXPECT_FLOAT_EQ(Root(b).x, m_board->GetCellX(3));
        EXPECT_FLOAT_EQ(Root(a).x, m_board->GetCellX(2));
        // The moved B now lies at (0,3), outside the A A A of columns 0 to 2, so it comes to rest
        // while those three go on to be dispelled.
        EXPECT_EQ(b->m_grid.m_sState, GridActor::kStateIdle);
        EXPECT_EQ(State(0, 0), GridActor::kStateDispel);
        EXPECT_EQ(State(0, 1), GridActor::kStateDispel);
        EXPECT_EQ(State(0, 2), GridActor::kStateDispel);
    }
}

TEST_F(BoardInput, ARefusedSwapPlaysForthAndBackInTwentyNominalFrames) {
    for (float fps : {60.0f, 30.0f}) {
        SCOPED_TRACE(fps);
        SetRows(kBoard);
        CCAnimeEx::s_tickCount = fps;
        DispelActor* d = m_board->GetActor(2, 0);
        DispelActor* e = m_board->GetActor(2, 1);
        // D at (2,0) and E at (2,1) would make no line: from the top, column 0 would read C E E A
        // and column 1 D D F A, two alike at most.
        Gesture(2, 0, 70, 0);
        EXPECT_EQ(m_board->GetActor(2, 0), d);  // the grid is unchanged
        EXPECT_EQ(d->m_grid.m_sState, GridActor::kStateRefuseGo);
        EXPECT_EQ(e->m_grid.m_sState, GridActor::kStateRefusedGo);
        EXPECT_EQ(m_board->GetDispelCount(), 0);
        // Twenty nominal frames are a third of a second at either rate, half of them for the way
        // there and half for the way back.
        const int frames = fps == 60 ? 20 : 10;
        Frames(frames / 2);
        EXPECT_FLOAT_EQ(Root(d).x, m_board->GetCellX(1));  // met in the other's place
        EXPECT_EQ(d->m_grid.m_sState, GridActor::kStateRefuseBack);
        // Stops one frame before the end, when both pieces must still be on the way back.
        Frames(frames / 2 - 1);
        EXPECT_EQ(e->m_grid.m_sState, GridActor::kStateRefusedBack);
        Frame();
        EXPECT_EQ(d->m_grid.m_sState, GridActor::kStateIdle);
        EXPECT_EQ(e->m_grid.m_sState, GridActor::kStateIdle);
        EXPECT_FLOAT_EQ(Root(d).x, m_board->GetCellX(0));
        EXPECT_FLOAT_EQ(Root(e).x, m_board->GetCellX(1));
        EXPECT_EQ(Rows(), kBoard);
    }
}

TEST_F(BoardInput, ADragOverTwoNeighboursSwapsOnlyWithTheFirst) {
    DispelActor* b = m_board->GetActor(0, 2);
    const engine::Point p = Cell(0, 2);
    Touch(0, p.x, p.y);
    Touch(1, p.x + 20, p.y);  // not a third into the neighbour yet
    EXPECT_EQ(m_board->GetActor(0, 2), b);
    Touch(1, p.x + 70, p.y);   // into (0,3): the swap
    Touch(1, p.x + 150, p.y);  // on over (0,4)
    Touch(2, p.x + 150, p.y);
    EXPECT_EQ(m_board->GetActor(0, 3), b);
    // One gesture is worth one swap: neither the further move nor the release over (0,4) counts
    // another.
    EXPECT_EQ(m_board->GetDispelCount(), 1);
    EXPECT_EQ(State(0, 4), GridActor::kStateIdle);
}

TEST_F(BoardInput, AQuickSwipeOfHalfAPieceSwaps) {
    const float half = DispelManager::kPieceScale * kWinW / 2;  // 39
    struct Case {
        const char* name;
        float dx, dy;
        uint32_t heldMs;
        bool swaps;
    };
    // The upward case moves 0.6 of 1.2 piece widths, 0.6 x 1.2 x 78 = 56.16, against 5 sideways,
    // so the larger part picks the direction. It is marked as no swap because the flag only speaks
    // of (0,3).
    const Case cases[] = {
        {"exactly half a piece", half, 0, 100, true},
        {"just under half", half - 1, 0, 100, false},
        {"released after 1.2 s", 3 * half, 0, 1200, false},
        {"released just inside the second", half, 0, 999, true},
        {"mostly upwards: the piece above", 5, 0.6f * 1.2f * 2 * half, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetRows(kBoard);
        DispelActor* b = m_board->GetActor(0, 2);
        const engine::Point p = Cell(0, 2);
        Touch(0, p.x, p.y);
        // Lets the clock run between touch and release without a moved phase, so distance and
        // holding time at the release decide alone. At 1200 ms even three half pieces, 117, are
        // refused.
        H().Stall(c.heldMs);
        Touch(2, p.x + c.dx, p.y + c.dy);
        EXPECT_EQ(m_board->GetActor(0, 3) == b, c.swaps);
        if (c.dy > 0) {
            EXPECT_EQ(State(1, 2), GridActor::kStateRefusedGo);  // (0,2) B with (1,2) C: no line
        }
        // Longer than the twenty nominal frames of a refused swap, so its motion is over before
        // the next case lays out new pieces.
        Frames(25);
        m_board->ReSetDispelCount();
    }
}

TEST_F(BoardInput, TouchesTheBoardCannotTakeAreIgnored) {
    struct Case {
        const char* name;
        // A plain function pointer, so the preparing lambdas cannot capture and get the board as
        // their argument.
        void (*prepare)(DispelManager& board);
        float x, y;  // where the gesture starts, 0 for cell (0,2)
    };
    const Case cases[] = {
        {"outside the grid", [](DispelManager&) {}, 20, 20},
        {"a piece in motion",
         [](DispelManager& b) { b.GetActor(0, 2)->m_grid.m_sState = GridActor::kStateRising; }, 0, 0},
        {"a marked piece",
         [](DispelManager& b) { b.GetActor(0, 2)->m_grid.m_sLineMark = GridActor::kMarkEnd; }, 0, 0},
        {"a neighbour being dispelled",
         [](DispelManager& b) { b.GetActor(0, 3)->m_grid.m_sState = GridActor::kStateDispel; }, 0, 0},
        {"during auto-play", [](DispelManager& b) { b.InitSkillType42(1000, 60, 0); }, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh pieces drop the states and marks set by the case before, and the call below ends a
        // timed auto-play, so the cases do not depend on their order.
        SetRows(kBoard);
        m_board->InitSkillType42(0, 0, 0);
        c.prepare(*m_board);
        const std::vector<std::string> before = Rows();
        // A start of x = 0 stands for the cell (0,2), so a case cannot start a gesture at the left
        // edge itself.
        const engine::Point p = c.x ? engine::Point(c.x, c.y) : Cell(0, 2);
        // No frame runs between the preparation and the checks, so the prepared state still holds
        // during the gesture and auto-play gets no chance to swap by itself.
        Touch(0, p.x, p.y);
        Touch(1, p.x + 70, p.y);
        Touch(2, p.x + 70, p.y);
        EXPECT_EQ(Rows(), before);
        EXPECT_EQ(m_board->GetDispelCount(), 0);
        // -1 means no cell stays picked, so an ignored touch cannot be continued by a later move.
        EXPECT_EQ(m_board->GetBeginRow(), -1);
    }
}

}  // namespace
}  // namespace boardtest
