// General tiles and summons in a running battle: a general waiting for a tile takes a free piece, is dragged
// through the board's touch dispatch cell by cell with its trail and time bar, holds the board still while
// a frame ends mid-drag, and launches its general's skill as it goes, on release or when the bar runs out;
// the hint falls on a tile when the board has no move; summoned soldiers leave at once to attack.
#include <gtest/gtest.h>

#include <set>

#include "battle/BattleHarness.h"
#include "battle/BattleManager.h"
#include "battle/board/DispelManager.h"
#include "battle/hud/BattleUIManager.h"
#include "battle/hud/CCBattleSkill.h"
#include "battle/player/PlayerFixture.h"
#include "battle/player/PlayerInfo.h"
#include "battle/skill/BattleGeneralInfo.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"
#include "ui/CCTransform.h"
#include "ui/pictures/CCAnimeEx.h"

namespace battletest {
namespace {

class GeneralTile : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        m_general.m_strGeneralId = "10001";
        m_general.m_nSkillLevel = 1;
        GameInfo::s_gameInfo.m_userInfo.m_pTeamGeneral[1] = &m_general;
        ASSERT_NE(H().Open(kStage), nullptr);
        Rows(kEnemyRows, StillModel());
        Place({"PDummy"});
        ASSERT_TRUE(H().StepUntil([this] { return Board()->IsAllUnswaped(); }, 600));
        BattleUIManager* hud = H().Manager()->GetBattleUIManager();
        ASSERT_NE(hud->GetSkillButton(1), nullptr);
        m_pGeneral = hud->GetSkillButton(1)->GetGeneralInfo();
        ASSERT_NE(m_pGeneral, nullptr);
    }
    void TearDown() override {
        GameInfo::s_gameInfo.m_userInfo.m_pTeamGeneral[1] = nullptr;
        PlayerTest::TearDown();
    }
    DispelManager* Board() { return H().Manager()->GetDispelManager(); }
    // The board's general tile, or null.
    DispelActor* Tile(int* row = nullptr, int* column = nullptr) {
        for (int r = 0; r < Board()->GetLine(); ++r)
            for (int c = 0; c < Board()->GetColumn(); ++c) {
                DispelActor* a = Board()->GetActor(r, c);
                if (a && a->m_grid.m_nType == DispelManager::kGeneralTile) {
                    if (row) *row = r;
                    if (column) *column = c;
                    return a;
                }
            }
        return nullptr;
    }
    // A tile for the general, placed and settled.
    DispelActor* PlaceTile() {
        Board()->PushGeneralTile(m_pGeneral);
        H().Step(1);
        DispelActor* tile = Tile();
        if (!tile) return nullptr;
        EXPECT_EQ(tile->m_pGeneral, m_pGeneral);
        EXPECT_TRUE(H().StepUntil([tile] { return tile->IsIdle(); }, 120)) << "the tile never settles";
        return tile;
    }
    // Where a finger touches a cell's piece.
    engine::Point Finger(int row, int column) {
        const engine::Point p = Board()->GetCellPos(row, column);
        return engine::Point(p.x, p.y + 0.4f * DispelManager::kPieceScale * BattleHarness::kWinW);
    }
    float Cell() const { return DispelManager::kCellScale * BattleHarness::kWinW; }

    SUserGeneralInfo m_general;
    BattleGeneralInfo* m_pGeneral = nullptr;
};

TEST_F(GeneralTile, ADraggedTileStepsCellByCellHoldsTheBoardAndLaunchesItsGeneralOnRelease) {
    m_pGeneral->SetPower(0);  // ready, so that the launch shows
    DispelActor* tile = PlaceTile();
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(Board()->GetGeneralWaiting().empty());
    int r = 0, c = 0;
    Tile(&r, &c);
    const int dc = c + 1 < Board()->GetColumn() ? 1 : -1;
    const engine::Point start = Finger(r, c);

    // The touch lifts it; nothing has moved yet.
    H().Touch(0, start.x, start.y);
    ASSERT_EQ(Board()->GetDraggedTile(), tile);
    EXPECT_GT(tile->m_pRoot->GetPositionY(), Board()->GetCellY(r));
    EXPECT_FLOAT_EQ(Board()->GetTimeBarTotal(), 0);

    // A third of a cell is not a step; two thirds of one are.
    H().Touch(1, start.x + dc * 0.4f * Cell(), start.y);
    EXPECT_EQ(Board()->GetActor(r, c), tile);
    DispelActor* neighbour = Board()->GetActor(r, c + dc);
    H().Touch(1, start.x + dc * 0.7f * Cell(), start.y);
    EXPECT_EQ(Board()->GetActor(r, c + dc), tile);
    EXPECT_EQ(Board()->GetActor(r, c), neighbour);
    EXPECT_EQ(Board()->GetVecShadow().size(), 1u);
    const float total = m_pGeneral->GetFaceTime() * 0.001f * CCAnimeEx::s_fps;
    EXPECT_FLOAT_EQ(Board()->GetTimeBarTotal(), total);

    // A frame that ends mid-drag: the bar runs down, the board holds still (no idle check), the trail lasts.
    const float idle = Board()->GetIdleTimer();
    H().Step(1);
    EXPECT_TRUE(Board()->IsGeneralDragged());
    EXPECT_FLOAT_EQ(Board()->GetTimeBarLeft(), total - 1);
    EXPECT_FLOAT_EQ(Board()->GetIdleTimer(), idle);
    EXPECT_EQ(Board()->GetVecShadow().size(), 1u);

    // The release: the tile goes, and its general launches the skill.
    const engine::Point at = Finger(r, c + dc);
    H().Touch(2, at.x, at.y);
    EXPECT_FALSE(Board()->IsGeneralDragged());
    EXPECT_EQ(tile->m_grid.m_sState, GridActor::kStateDispel);
    EXPECT_FLOAT_EQ(tile->m_pRoot->GetPositionY(), Board()->GetCellY(r));
    ASSERT_TRUE(H().StepUntil([this] { return Tile() == nullptr; }, 60));
    EXPECT_NE(m_pGeneral->GetSkillPanelState(), BattleGeneralInfo::kPanelIdle);
    H().Step(static_cast<int>(DispelShadow::kSeconds * CCAnimeEx::s_fps));
    EXPECT_TRUE(Board()->GetVecShadow().empty());  // the trail lasts a tenth of a second
}

TEST_F(GeneralTile, TheTimeBarRunningOutEndsTheDragAndATileOffersTheHintOnABoardWithoutMoves) {
    DispelActor* tile = PlaceTile();
    ASSERT_NE(tile, nullptr);
    // With a tile on the board the hint may fall on it; its column is the hint's.
    int r = 0, c = 0;
    Tile(&r, &c);
    EXPECT_TRUE(Board()->CheckGeneralSuggest());
    EXPECT_EQ(Board()->GetSuggestState(), 1);
    EXPECT_FLOAT_EQ(Board()->GetSuggest()->GetPositionX(), Board()->GetCellX(c));
    Board()->HideSuggest();

    const int dr = r + 1 < Board()->GetLine() ? 1 : -1;
    const engine::Point start = Finger(r, c);
    H().Touch(0, start.x, start.y);
    H().Touch(1, start.x, start.y + dr * 0.7f * Cell());
    ASSERT_EQ(Board()->GetActor(r + dr, c), tile);
    ASSERT_GT(Board()->GetTimeBarTotal(), 0);
    const int frames = static_cast<int>(Board()->GetTimeBarTotal()) + 2;
    ASSERT_TRUE(H().StepUntil([this] { return !Board()->IsGeneralDragged(); }, frames));
    EXPECT_NE(tile->m_grid.m_sState, GridActor::kStateIdle);
    ASSERT_TRUE(H().StepUntil([this] { return Tile() == nullptr; }, 60));
    EXPECT_FALSE(Board()->CheckGeneralSuggest());
    // The late release of that finger moves nothing.
    H().Touch(2, start.x, start.y);
    EXPECT_EQ(Board()->GetDraggedTile(), nullptr);
}

TEST_F(GeneralTile, SummonedSoldiersTakeDistinctColumnsAboveTheBoardAndLeaveToAttackAtOnce) {
    const GridTypeInfo* type = Board()->GetVecGridTypeInfo().front();
    const size_t attacking = Board()->GetVecDispeled().size();
    const int asked = Board()->GetColumn() + 2;  // more than there are columns
    Board()->CreateSummonSoldier(type->m_strName, type->m_soldierInfo, asked);
    const std::vector<DispelActor*>& summons = Board()->GetVecSummon();
    ASSERT_EQ(summons.size(), static_cast<size_t>(Board()->GetColumn()));
    std::set<int> columns;
    for (const DispelActor* a : summons) {
        EXPECT_EQ(a->m_grid.m_nRow, Board()->GetLine());
        EXPECT_EQ(a->m_grid.m_sState, GridActor::kStateDispel);
        columns.insert(a->m_grid.m_nColumn);
    }
    EXPECT_EQ(columns.size(), summons.size());
    H().Step(1);
    EXPECT_TRUE(Board()->GetVecSummon().empty());
    EXPECT_GE(Board()->GetVecDispeled().size(), attacking + columns.size());
    // They walk up, strike and go like matched soldiers.
    ASSERT_TRUE(H().StepUntil([this] { return Board()->GetVecDispeled().empty(); }, 60 * 30));
    // An unknown soldier summons nothing.
    Board()->CreateSummonSoldier("NoSuchSoldier", type->m_soldierInfo, 2);
    EXPECT_TRUE(Board()->GetVecSummon().empty());

    // The largest value per summon type is kept.
    Board()->InsertGeneralSpecialValue(3, 1.5f);
    Board()->InsertGeneralSpecialValue(3, 0.5f);
    Board()->InsertGeneralSpecialValue(4, 2);
    EXPECT_FLOAT_EQ(Board()->GetGeneralSpecialValue(3), 1.5f);
    EXPECT_FLOAT_EQ(Board()->GetGeneralSpecialValue(4), 2);
    EXPECT_FLOAT_EQ(Board()->GetGeneralSpecialValue(5), 0);
}

}  // namespace
}  // namespace battletest
