// Timed automatic swaps and the board-changing skill on scripted boards.
#include <gtest/gtest.h>

#include "BoardTest.h"
#include "ui/pictures/CCAnimeEx.h"

namespace boardtest {
namespace {

// No line; every column and row holds each letter at most twice in a row.
const std::vector<std::string> kBoard = {
    "CDEFCDE",
    "DEFCDEF",
    "EFCDEFC",
    "AABACDE",
};

class BoardSkill : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        MakeBoard(4, 7, "ABCDEF");
        SetRows(kBoard);
    }
    // The cells in state 20, the top row first, as '#' among '.'.
    std::vector<std::string> Forced() const {
        std::vector<std::string> out;
        for (int r = m_board->GetLine() - 1; r >= 0; --r) {
            std::string line;
            for (int c = 0; c < m_board->GetColumn(); ++c) {
                const DispelActor* a = m_board->GetActor(r, c);
                line += a && a->m_grid.m_sState == GridActor::kStateDispel ? '#' : '.';
            }
            out.push_back(line);
        }
        return out;
    }
};

TEST_F(BoardSkill, AutoModeSwapsAtOnceAndThenEveryInterval) {
    // As the battle's auto mode arms it at 1000 ms: budget and timer 1000, interval 60 nominal frames. The
    // seed gives a refill that leaves a move on the board when the interval has passed.
    SeedDraws(2);
    m_board->InitSkillType42(1000, 60, 1000);
    EXPECT_TRUE(m_board->IsAutoDispel());
    Frame();
    EXPECT_EQ(m_board->GetDispelCount(), 1);  // B (0,2) with A (0,3), the board's only move
    int frames = 0;
    while (m_board->GetDispelCount() == 1 && frames < 200) Frame(), ++frames;
    EXPECT_EQ(frames, 60);
}

TEST_F(BoardSkill, TheTimedSkillTriesDurationOverIntervalSwapsAndEnds) {
    for (float fps : {60.0f, 30.0f}) {
        SCOPED_TRACE(fps);
        SetRows(kBoard);
        m_board->ReSetDispelCount();
        CCAnimeEx::s_tickCount = fps;
        const int framesPerTry = fps == 60 ? 30 : 15;
        m_board->InitSkillType42(90, 30, 0);  // 1.5 s of play, one swap every half second
        for (int t = 0; t < 3; ++t) {
            Frames(framesPerTry - 1);
            EXPECT_FLOAT_EQ(m_board->GetAutoBudget(), 90.0f - 30.0f * static_cast<float>(t));
            Frame();
            if (t == 0) {
                EXPECT_EQ(m_board->GetDispelCount(), 1);  // the settled board's only move
            }
        }
        // Each try costs one interval of the budget, whether or not the board offered a free move then.
        EXPECT_FALSE(m_board->IsAutoDispel());
        const int swaps = m_board->GetDispelCount();
        Frames(100);
        EXPECT_EQ(m_board->GetDispelCount(), swaps);
        ASSERT_TRUE(Settle());
    }
}

TEST_F(BoardSkill, AnAutoPlayWithoutAnIntervalIsRefused) {
    testenv::LogCapture log;
    for (float interval : {0.0f, -5.0f}) {
        m_board->InitSkillType42(600, interval, 0);
        EXPECT_FALSE(m_board->IsAutoDispel());
    }
    EXPECT_TRUE(log.contains("auto-play refused"));
    Frames(5);
    EXPECT_EQ(m_board->GetDispelCount(), 0);
    // A zero budget switches auto-play off whatever the interval.
    m_board->InitSkillType42(1000, 60, 0);
    m_board->InitSkillType42(0, 0, 0);
    EXPECT_FALSE(m_board->IsAutoDispel());
}

TEST_F(BoardSkill, BoardChangeKindsForceTheirPieces) {
    struct Case {
        const char* name;
        int kind, count;
        std::vector<int> values;
        std::vector<long> draws;
        std::vector<std::string> forced;
    };
    const Case cases[] = {
        {"13: rows 1 and 2 from the bottom", 13, 0, {1, 2}, {}, {".......", ".......", "#######", "#######"}},
        {"14: columns 1 and 7", 14, 0, {1, 7}, {}, {"#.....#", "#.....#", "#.....#", "#.....#"}},
        {"15: classes 0 and 2 (A and C)", 15, 0, {0, 2}, {}, {"#...#..", "...#...", "..#...#", "##.##.."}},
        // Draws row, column, row, column, ...: (0,0), (0,0) again and (3,6).
        {"11: three draws, one cell twice",
         11,
         3,
         {},
         {0, 0, 0, 0, 3, 6},
         {"......#", ".......", ".......", "#......"}},
        {"11: a count of the whole board", 11, 28, {}, {}, {"#######", "#######", "#######", "#######"}},
        // Type drawn: index 2 of A..F, C.
        {"12: every piece of one drawn type", 12, 0, {}, {2}, {"#...#..", "...#...", "..#...#", "....#.."}},
        {"an unknown kind", 16, 5, {1}, {}, {".......", ".......", ".......", "......."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetRows(kBoard);
        if (!c.draws.empty()) ScriptDraws(c.draws);
        m_board->InitSkillType41(c.kind, c.count, c.values);
        EXPECT_EQ(Forced(), c.forced);
        for (int r = 0; r < 4; ++r)
            for (int col = 0; col < 7; ++col)
                if (const DispelActor* a = m_board->GetActor(r, col)) {
                    if (a->m_grid.m_sState == GridActor::kStateDispel) {
                        EXPECT_EQ(a->m_byPowerBall, 0);
                    }
                }
        SeedDraws(1);
    }
}

TEST_F(BoardSkill, ForcedPiecesThatTouchFormGroupsAndOnlyIdlePiecesAreForced) {
    m_board->GetActor(0, 1)->m_grid.m_sState = GridActor::kStateRising;  // one A of the bottom row is moving
    m_board->InitSkillType41(13, 0, {1});
    // The bottom row: A . B A C D E forced apart from the moving A; the lone A (0,0) and A (0,3) are groups
    // of one, as is every other piece.
    EXPECT_EQ(m_board->GetActor(0, 1)->m_grid.m_sState, GridActor::kStateRising);
    EXPECT_EQ(m_board->GetLastGroups().size(), 6u);
    for (const DispelGroup& g : m_board->GetLastGroups()) EXPECT_EQ(g.m_vecActor.size(), 1u);
    // Kind 14 on the two left columns: every forced piece is gathered into exactly one group.
    SetRows(kBoard);
    m_board->InitSkillType41(14, 0, {1, 2});
    size_t pieces = 0;
    for (const DispelGroup& g : m_board->GetLastGroups()) pieces += g.m_vecActor.size();
    EXPECT_EQ(pieces, 8u);
    // The two A of the bottom row touch: one group of two, anchored and rewarded as a normal group.
    bool pair = false;
    for (const DispelGroup& g : m_board->GetLastGroups()) pair = pair || g.m_vecActor.size() == 2;
    EXPECT_TRUE(pair);
    // The forced pieces then leave like matched ones, and the board fills again.
    ASSERT_TRUE(Settle());
    EXPECT_EQ(m_board->GetDispelCount(), 0);
}

}  // namespace
}  // namespace boardtest
