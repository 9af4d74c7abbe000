// Matches and groups, cascades, the hint and the replacement of a board without moves, on scripted boards.
#include <gtest/gtest.h>

#include "BoardTest.h"
#include "ui/CCTransform.h"
#include "ui/pictures/CCAnimeEx.h"

namespace boardtest {
namespace {

// No line and one move, B (0,2) with A (0,3).
const std::vector<std::string> kSettled = {
    "CDEFCDE",
    "DEFCDEF",
    "EFCDEFC",
    "AABACDE",
};

class BoardMatch : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        MakeBoard(4, 7, "ABCDEF");
    }
    // A drag from a cell one piece deep into its neighbour in a direction.
    void Drag(int row, int column, int16_t direction) {
        const engine::Point p = Cell(row, column);
        const float d = 70;
        const float dx = direction == DispelManager::kRight ? d : direction == DispelManager::kLeft ? -d : 0;
        const float dy = direction == DispelManager::kUp ? d : direction == DispelManager::kDown ? -d : 0;
        Touch(0, p.x, p.y);
        Touch(1, p.x + dx, p.y + dy);
        Touch(2, p.x + dx, p.y + dy);
    }
    // Frames until some frame finds groups; those groups.
    std::vector<DispelGroup> NextGroups(int limit = 30) {
        for (int i = 0; i < limit; ++i) {
            Frame();
            if (!m_board->GetLastGroups().empty()) return m_board->GetLastGroups();
        }
        return {};
    }
};

TEST_F(BoardMatch, AnLOfFiveIsOneGroupAnchoredAtItsCorner) {
    SetRows({
        "CAEFCDE",
        "DAFCDEF",
        "EBAADFC",
        "FADECDE",
    });
    Drag(0, 1, DispelManager::kUp);  // A into (1,1): A A A across row 1 and up column 1
    const std::vector<DispelGroup> groups = NextGroups();
    ASSERT_EQ(groups.size(), 1u);
    const DispelGroup& g = groups[0];
    EXPECT_EQ(g.m_vecActor.size(), 5u);
    ASSERT_TRUE(g.m_pAnchor);
    EXPECT_EQ(g.m_pAnchor->m_grid.m_nRow, 1);
    EXPECT_EQ(g.m_pAnchor->m_grid.m_nColumn, 1);
    // A group of five keeps its neighbour counts (its pieces are perfect) and shows one perfect effect and a
    // portrait with the flash banner.
    EXPECT_EQ(g.m_pAnchor->m_sNeighbour, 2);
    EXPECT_EQ(m_board->GetGroupEffectCount(), 1u);
    EXPECT_EQ(m_board->GetPerfectCount(), 1u);
    EXPECT_TRUE(m_board->IsFlashShowing());
}

TEST_F(BoardMatch, TwoLinesFromOneMoveAreTwoGroups) {
    SetRows({
        "CDEFCDE",
        "DEFCDEF",
        "EAABCFC",
        "FCDABBE",
    });
    Drag(0, 3, DispelManager::kUp);  // A up into row 1 (A A A), B down into row 0 (B B B)
    const std::vector<DispelGroup> groups = NextGroups();
    ASSERT_EQ(groups.size(), 2u);
    // Bottom rows first: the B line of row 0, then the A line of row 1, each anchored at its middle.
    EXPECT_EQ(groups[0].m_pAnchor->m_grid.m_nType, TypeOf('B'));
    EXPECT_EQ(groups[0].m_pAnchor->m_grid.m_nColumn, 4);
    EXPECT_EQ(groups[1].m_pAnchor->m_grid.m_nType, TypeOf('A'));
    EXPECT_EQ(groups[1].m_pAnchor->m_grid.m_nColumn, 2);
    for (const DispelGroup& g : groups) {
        EXPECT_EQ(g.m_vecActor.size(), 3u);
        for (const DispelActor* a : g.m_vecActor)
            EXPECT_EQ(a->m_sNeighbour, 0);  // small groups are not perfect
    }
    EXPECT_EQ(m_board->GetGroupEffectCount(), 2u);
    EXPECT_EQ(m_board->GetPerfectCount(), 0u);
    EXPECT_EQ(m_board->GetDispelCount(), 1);
}

TEST_F(BoardMatch, ACascadeIsMatchedWithoutCountingAMatch) {
    SetRows({
        "CFEFCDE",
        "DFACDEF",
        "EABADCF",
        "CFAECDE",
    });
    // A up into (1,2) makes A A A in row 1; when it leaves, the F below column 1 rises under F F.
    Drag(0, 2, DispelManager::kUp);
    EXPECT_EQ(m_board->GetDispelCount(), 1);
    bool cascade = false;
    for (int i = 0; i < 600 && !cascade; ++i) {
        Frame();
        for (const DispelGroup& g : m_board->GetLastGroups())
            cascade = cascade || (g.m_pAnchor->m_grid.m_nType == TypeOf('F') &&
                                  g.m_pAnchor->m_grid.m_nColumn == 1 && g.m_pAnchor->m_grid.m_nRow == 2);
    }
    EXPECT_TRUE(cascade);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(m_board->GetDispelCount(), 1);
}

TEST_F(BoardMatch, NewPiecesRiseFromBelowTheBottomRowAsAColumnTrain) {
    SetRows({
        "CDEFCDE",
        "DEFCDEF",
        "EFCDEFC",
        "AABACDE",
    });
    Drag(0, 2, DispelManager::kRight);
    // Watch column 0: once the A leaves, a new piece enters row 0 one cell below it and rises.
    float lowest = 1e9f;
    for (int i = 0; i < 200; ++i) {
        Frame();
        if (const DispelActor* a = m_board->GetActor(0, 0))
            if (a->m_grid.m_sState == GridActor::kStateRising && a->m_pRoot)
                lowest = std::min(lowest, a->m_pRoot->GetPositionY());
    }
    EXPECT_FLOAT_EQ(lowest, m_board->GetCellY(0) - m_board->GetGridSize());
    ASSERT_TRUE(Settle());
    for (const std::string& row : Rows()) EXPECT_EQ(row.find('.'), std::string::npos);
}

TEST_F(BoardMatch, TheHintShowsOneSecondAfterTheBoardSettlesAndBobs) {
    SetRows({
        "CDEFCDE",
        "DEFCDEF",
        "EFCDEFC",
        "AABACDE",
    });
    Frames(59);
    EXPECT_EQ(m_board->GetSuggestState(), 0);
    Frame();
    ASSERT_EQ(m_board->GetSuggestState(), 1);
    // The only move is B (0,2) with A (0,3); the hint stands over one of them.
    const float x = m_board->GetSuggest()->GetPositionX();
    EXPECT_TRUE(x == m_board->GetCellX(2) || x == m_board->GetCellX(3));
    const float piece = DispelManager::kPieceScale * kWinW;
    const float low = m_board->GetCellY(0) + 1.1f * piece, high = m_board->GetCellY(0) + 1.2f * piece;
    EXPECT_FLOAT_EQ(m_board->GetSuggest()->GetPositionY(), low);
    // It climbs 0.2 per nominal frame to the upper height, then turns.
    int frames = 0;
    while (m_board->GetSuggestState() == 1 && frames < 100) Frame(), ++frames;
    EXPECT_NEAR(frames, (high - low) / 0.2f, 1);
    EXPECT_FLOAT_EQ(m_board->GetSuggest()->GetPositionY(), high);
    EXPECT_EQ(m_board->GetSuggestState(), -1);
    // The next match hides it.
    Drag(0, 2, DispelManager::kRight);
    Frames(12);
    EXPECT_EQ(m_board->GetSuggestState(), 0);
}

TEST_F(BoardMatch, ASettledBoardWithoutMovesIsReplacedAfterOneSecond) {
    SetRows({
        "ABCDEFA",
        "EFABCDE",
        "CDEFABC",
        "ABCDEFA",
    });
    ASSERT_EQ(m_board->CheckAllSuggestIJ(0), nullptr);
    const DispelActor* corner = m_board->GetActor(0, 0);
    Frames(59);
    EXPECT_EQ(m_board->GetActor(0, 0), corner);
    Frame();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 7; ++c) EXPECT_EQ(m_board->GetActor(r, c), nullptr);
    EXPECT_EQ(m_board->GetSuggestState(), 0);
    // The new board comes in from below: row 0 first.
    Frame();
    EXPECT_NE(m_board->GetActor(0, 0), nullptr);
    EXPECT_EQ(m_board->GetActor(3, 0), nullptr);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(m_board->GetDispelCount(), 0);
}

TEST_F(BoardMatch, ASecondPerfectWhileTheBannerShowsAddsAPortraitOnly) {
    SetRows(kSettled);
    DispelGroup group;
    group.m_pAnchor = m_board->GetActor(0, 0);
    auto framesUntilFree = [&](bool again) {
        m_board->ShowPerfect(group);
        int frames = 0;
        while (m_board->IsFlashShowing() && frames < 500) {
            Frame();
            if (++frames == 20 && again) m_board->ShowPerfect(group);
        }
        return frames;
    };
    const int alone = framesUntilFree(false);
    EXPECT_GT(alone, 48);  // at least its 0.8 s hold
    Frames(200);           // the portraits leave too
    EXPECT_EQ(m_board->GetPerfectCount(), 0u);
    EXPECT_EQ(framesUntilFree(true), alone);
    EXPECT_EQ(m_board->GetPerfectCount(), 2u);  // both portraits, one sliding in above the other
}

}  // namespace
}  // namespace boardtest
