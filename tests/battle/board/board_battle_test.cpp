// The board inside a running battle: built by the battle's start-up from the team, played through the
// battle's game layers, run by the battle's frame, switched to auto-play by the battle.
#include <gtest/gtest.h>

#include "battle/BattleHarness.h"
#include "battle/BattleManager.h"
#include "battle/BattleSence.h"
#include "battle/StageManager.h"
#include "battle/board/DispelManager.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"
#include "ui/CCTransform.h"

namespace battletest {
namespace {

// No line on a 5 x 7 board of the battle's four types (A to D); (0,2) B with (0,3) A makes one.
const std::vector<std::string> kBoard = {
    "BCDABCD", "CDABCDA", "DABCDAB", "ABCDABC", "AABADCD",
};

class BoardBattle : public BattleTest {
protected:
    // The 5 x 7 stage of the sample data, with its intro over.
    DispelManager* OpenBoard() {
        if (!H().Open("s10001-5")) return nullptr;
        H().StepUntil([] { return BattleManager::s_stateAnime == BattleManager::kIntroOver; }, 60);
        return H().Manager() ? H().Manager()->GetDispelManager() : nullptr;
    }
    // Letters name the board's types in their order; the top row first.
    void SetRows(DispelManager* board, const std::vector<std::string>& rows) {
        const int lines = static_cast<int>(rows.size());
        for (int i = 0; i < lines; ++i)
            for (int c = 0; c < static_cast<int>(rows[i].size()); ++c) {
                const GridTypeInfo* t = board->GetVecGridTypeInfo()[rows[i][c] - 'A'];
                board->SetActor(lines - 1 - i, c, board->ProductTypeActor(*t, GridActor::kStateIdle));
            }
    }
    engine::Point Cell(DispelManager* board, int row, int column) const {
        const engine::Point p = board->GetCellPos(row, column);
        return engine::Point(p.x, p.y + 0.4f * DispelManager::kPieceScale * BattleHarness::kWinW);
    }
    void Drag(DispelManager* board, int row, int column, float dx) {
        const engine::Point p = Cell(board, row, column);
        H().Touch(0, p.x, p.y);
        H().Touch(1, p.x + dx, p.y);
        H().Touch(2, p.x + dx, p.y);
    }
    std::vector<int> Types(const DispelManager* board) const {
        std::vector<int> out;
        for (int r = 0; r < board->GetLine(); ++r)
            for (int c = 0; c < board->GetColumn(); ++c) {
                const DispelActor* a = board->GetActor(r, c);
                out.push_back(a ? a->m_grid.m_nType : -1);
            }
        return out;
    }
};

TEST_F(BoardBattle, TheBattleBuildsAFullBoardFromTheTeamAndItsSeed) {
    H().SetSeed(7);
    DispelManager* board = OpenBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(DispelManager::s_pDispelManager, board);
    ASSERT_EQ(board->GetLine(), 5);
    ASSERT_EQ(board->GetColumn(), 7);
    // An empty team: the four filler soldiers, Infantry1, Cavalry1, Archer1 and Magician1.
    std::vector<int> ids;
    for (const GridTypeInfo* t : board->GetVecGridTypeInfo()) ids.push_back(t->m_nType);
    EXPECT_EQ(ids, (std::vector<int>{1, 101, 201, 301}));
    const std::vector<int> first = Types(board);
    for (int t : first) EXPECT_NE(t, -1);
    EXPECT_TRUE(board->IsAllUnswaped());
    EXPECT_NE(board->CheckAllSuggestIJ(0), nullptr);
    // The same seed, the same board; the board's pieces live in the battle's piece layer.
    H().SetSeed(7);
    board = OpenBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(Types(board), first);
    EXPECT_EQ(board->GetPieceLayer(), BattleManager::create(DispelManager::kLayerPieces, nullptr));
}

TEST_F(BoardBattle, ASwapThroughTheBattleLayersTakesASixthOfASecondAtAnyFrameRate) {
    for (float fps : {60.0f, 30.0f}) {
        SCOPED_TRACE(fps);
        H().SetFrameRate(fps);
        DispelManager* board = OpenBoard();
        ASSERT_NE(board, nullptr);
        BattleManager::ResetRateSampler(fps);
        SetRows(board, kBoard);
        const DispelActor* b = board->GetActor(0, 2);
        const uint64_t start = H().NowMs();
        Drag(board, 0, 2, 70);
        ASSERT_EQ(board->GetActor(0, 3), b);
        ASSERT_TRUE(H().StepUntil([&] { return b->m_grid.m_sState != GridActor::kStateSwapTo; }, 60));
        EXPECT_NEAR(static_cast<double>(H().NowMs() - start), 1000.0 / 6, 1);
        EXPECT_EQ(board->GetDispelCount(), 1);
        EXPECT_EQ(H().Manager()->GetBattleCheck()->GetDispelCount(), 0);  // copied when the battle is left
    }
}

TEST_F(BoardBattle, AutoModeSwapsInItsFirstFrameAndThenEveryIntervalIgnoringTouches) {
    DispelManager* board = OpenBoard();
    ASSERT_NE(board, nullptr);
    SetRows(board, kBoard);
    H().Manager()->SetAuto(1000);
    EXPECT_EQ(H().Manager()->IsAuto(), 1000);
    H().Step(1);
    EXPECT_EQ(board->GetDispelCount(), 1);
    // A touch meanwhile does nothing.
    const std::vector<int> before = Types(board);
    Drag(board, 4, 0, 70);
    EXPECT_EQ(board->GetBeginRow(), -1);
    EXPECT_EQ(Types(board), before);
    int frames = 0;
    while (board->GetDispelCount() == 1 && frames < 200) H().Step(1), ++frames;
    EXPECT_EQ(frames, 60);
    // Switching auto mode off ends it, and a timed auto-play with it.
    board->InitSkillType42(600, 30, 0);
    H().Manager()->SetAuto(0);
    EXPECT_FALSE(board->IsAutoDispel());
    const int swaps = board->GetDispelCount();
    H().Step(120);
    EXPECT_EQ(board->GetDispelCount(), swaps);
}

TEST_F(BoardBattle, ANegativeAutoIntervalIsRefused) {
    DispelManager* board = OpenBoard();
    ASSERT_NE(board, nullptr);
    testenv::LogCapture log;
    H().Manager()->SetAuto(-200);
    EXPECT_EQ(H().Manager()->IsAuto(), 0);
    EXPECT_FALSE(board->IsAutoDispel());
    EXPECT_TRUE(log.contains("auto-play interval"));
}

TEST_F(BoardBattle, ThePassedStageTakesNoMoreSwaps) {
    DispelManager* board = OpenBoard();
    ASSERT_NE(board, nullptr);
    SetRows(board, kBoard);
    StageManager::s_bStagePass = true;
    Drag(board, 0, 2, 70);
    EXPECT_EQ(board->GetDispelCount(), 0);
    EXPECT_EQ(board->GetBeginRow(), -1);
    StageManager::s_bStagePass = false;
    Drag(board, 0, 2, 70);
    EXPECT_EQ(board->GetDispelCount(), 1);
}

TEST_F(BoardBattle, ATeamWithoutPieceTypesEndsTheBattleAsADataError) {
    // Four generals whose soldier pictures name no soldier class: no piece type, not even a filler.
    SGameUserInfo& user = GameInfo::s_gameInfo.m_userInfo;
    std::vector<SUserGeneralInfo*> generals;
    for (int slot = 1; slot < SGameUserInfo::kTeamGenerals; ++slot) {
        auto* g = new SUserGeneralInfo();
        g->m_pSoldier = new SUserSoldierInfo();
        g->m_pSoldier->m_resPicture.m_strFrame = "Banner.png";
        user.m_pTeamGeneral[slot] = g;
        generals.push_back(g);
    }
    testenv::LogCapture log;
    BattleSence* sence = H().Open("s10001-5");
    for (auto*& g : user.m_pTeamGeneral) g = nullptr;
    for (SUserGeneralInfo* g : generals) delete g;
    ASSERT_NE(sence, nullptr);
    EXPECT_TRUE(sence->IsDataError());
    EXPECT_TRUE(log.contains("gives no piece type"));
    EXPECT_TRUE(log.contains("s10001-5"));
    EXPECT_TRUE(H().StepUntil([this] { return H().RunningSceneName() == "MenuScene"; }, 200));
}

}  // namespace
}  // namespace battletest
