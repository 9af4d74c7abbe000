// The board's geometry, its piece types from the battle team, and the generation of a first board.
#include <gtest/gtest.h>

#include "BoardTest.h"
#include "foundation/tables/CGameTable.h"
#include "model/GameInfo.h"
#include "model/SUserGeneralInfo.h"

namespace boardtest {
namespace {

using Grid = std::vector<std::vector<int>>;

// A line of three anywhere, and a swap of two neighbours that makes one, over a type grid.
bool HasLine(const Grid& g) {
    // Empty cells are -1 in these grids and compare equal, so three of them side by side count as
    // a line too. The vertical test reads the rows above at the same column, so the grid has to be
    // rectangular.
    for (size_t r = 0; r < g.size(); ++r)
        for (size_t c = 0; c < g[r].size(); ++c) {
            // The bound is written as c + 2 < size because the index is unsigned: size - 2 would
            // wrap to a huge number on a row shorter than two cells.
            if (c + 2 < g[r].size() && g[r][c] == g[r][c + 1] && g[r][c] == g[r][c + 2]) return true;
            if (r + 2 < g.size() && g[r][c] == g[r + 1][c] && g[r][c] == g[r + 2][c]) return true;
        }
    return false;
}

// Takes the grid by value because every trial swap is made in place. The answer only means
// something on a grid without a line: HasLine scans the whole grid, so a line already there would
// make the first trial succeed.
bool HasMove(Grid g) {
    for (size_t r = 0; r < g.size(); ++r)
        for (size_t c = 0; c < g[r].size(); ++c)
            for (int d = 0; d < 2; ++d) {
                // d = 0 pairs the cell with its right neighbour, d = 1 with the one in the next
                // row. Left and down need no trial, since that pair was already tried from its
                // other cell.
                const size_t r2 = r + (d == 1), c2 = c + (d == 0);
                if (r2 >= g.size() || c2 >= g[r].size()) continue;
                std::swap(g[r][c], g[r2][c2]);
                const bool line = HasLine(g);
                // Undone before the result is used, so the next trial starts from the original
                // grid again.
                std::swap(g[r][c], g[r2][c2]);
                if (line) return true;
            }
    return false;
}

// Copies the types out so that HasLine and HasMove judge the board independently of its own match
// search. Cells without a piece keep the initial -1.
Grid BoardTypes(const DispelManager& board) {
    Grid g(board.GetLine(), std::vector<int>(board.GetColumn(), -1));
    for (int r = 0; r < board.GetLine(); ++r)
        for (int c = 0; c < board.GetColumn(); ++c)
            if (const DispelActor* a = board.GetActor(r, c)) g[r][c] = a->m_grid.m_nType;
    return g;
}

class BoardGeneration : public BoardTest {};

TEST_F(BoardGeneration, BoardIsCentredByColumnCount) {
    struct Case {
        int columns;
        float firstX;
    };
    // Seven columns start at kWinW / 8. Each column fewer moves the start right by half a cell,
    // kWinW / 16: six columns shift by one half, five by two halves, which is a whole kWinW / 8.
    const Case cases[] = {{7, kWinW / 8}, {5, kWinW / 8 + kWinW / 8}, {6, kWinW / 8 + kWinW / 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns);
        // The geometry is static, so no board is needed here, but each call overwrites the last
        // result and it has to be read before the next one.
        DispelManager::InitMatrixInfo(4, c.columns, 4);
        EXPECT_FLOAT_EQ(DispelManager::s_dispelInitX, c.firstX);
    }
    // A tall screen uses 0.84507 of the height; a 5-line board sits half a cell lower than a 4-line one.
    DispelManager::InitMatrixInfo(4, 7, 4);
    const float four = DispelManager::s_dispelInitY;
    EXPECT_FLOAT_EQ(four, kWinH * 0.84507f * 0.14f);
    DispelManager::InitMatrixInfo(5, 7, 4);
    EXPECT_FLOAT_EQ(DispelManager::s_dispelInitY, four - kWinW / 16);
}

TEST_F(BoardGeneration, EverySeedGivesABoardWithoutLinesAndWithAMove) {
    struct Case {
        int lines, columns;
        const char* types;
    };
    // Besides ordinary sizes the cases hold the tight ones: 3x3 has a single possible line per row
    // and column, and two types on 4x7 make accidental lines very likely.
    const Case cases[] = {{4, 7, "ABCD"}, {7, 7, "ABCDE"}, {5, 6, "ABC"}, {3, 3, "ABCD"}, {4, 7, "AB"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lines) + "x" + std::to_string(c.columns) + " " + c.types);
        for (uint64_t seed = 1; seed <= 25; ++seed) {
            // Seeded again for each round, so a failing seed can be run alone and gives the same
            // board.
            SeedDraws(seed);
            MakeBoard(c.lines, c.columns, c.types);
            ASSERT_TRUE(m_board->InitSoldiers());
            const Grid g = BoardTypes(*m_board);
            for (const auto& row : g)
                for (int t : row) ASSERT_NE(t, -1) << "seed " << seed;
            // Checked before HasMove, whose answer relies on a grid without lines.
            ASSERT_FALSE(HasLine(g)) << "seed " << seed;
            ASSERT_TRUE(HasMove(g)) << "seed " << seed;
            // The board's own hint search has to agree with the brute-force search above;
            // otherwise a playable board could be taken for one without moves.
            ASSERT_NE(m_board->CheckAllSuggestIJ(), nullptr);
        }
    }
}

TEST_F(BoardGeneration, TheSameSeedGivesTheSameBoard) {
    SeedDraws(42);
    MakeBoard(4, 7, "ABCD");
    ASSERT_TRUE(m_board->InitSoldiers());
    const Grid first = BoardTypes(*m_board);
    SeedDraws(42);
    MakeBoard(4, 7, "ABCD");
    ASSERT_TRUE(m_board->InitSoldiers());
    EXPECT_EQ(BoardTypes(*m_board), first);
    // The other seed guards the comparison above: a generator that ignored its seed would also
    // give two equal boards.
    SeedDraws(43);
    MakeBoard(4, 7, "ABCD");
    ASSERT_TRUE(m_board->InitSoldiers());
    EXPECT_NE(BoardTypes(*m_board), first);
}

TEST_F(BoardGeneration, ARandomSourceThatNeverVariesStillGivesALegalBoard) {
    // Every draw 0: every random board is one type, so the attempts run out and the board is built.
    ScriptDraws({0});
    // The capture has to be in place before InitSoldiers runs, because the message about the
    // used-up attempts is logged there.
    testenv::LogCapture log;
    MakeBoard(4, 7, "ABC");
    ASSERT_TRUE(m_board->InitSoldiers());
    const Grid g = BoardTypes(*m_board);
    EXPECT_FALSE(HasLine(g));
    EXPECT_TRUE(HasMove(g));
    EXPECT_TRUE(log.contains("no random board after 100 attempts"));
}

TEST_F(BoardGeneration, TwoTypesAndANeverVaryingSourceStillGiveALegalBoard) {
    ScriptDraws({0});
    // With 2x4 a line fits only along a row and with 4x2 only along a column, so the constructed
    // board has to offer its move in that one direction, as A A B A does by swapping its last two.
    const int sizes[][2] = {{4, 7}, {7, 4}, {2, 4}, {4, 2}, {7, 7}, {3, 5}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(std::to_string(s[0]) + "x" + std::to_string(s[1]));
        MakeBoard(s[0], s[1], "AB");
        ASSERT_TRUE(m_board->InitSoldiers());
        const Grid g = BoardTypes(*m_board);
        EXPECT_FALSE(HasLine(g));
        EXPECT_TRUE(HasMove(g));
    }
}

TEST_F(BoardGeneration, ATeamWithoutPieceTypesBuildsNoBoard) {
    testenv::LogCapture log;
    MakeBoard(4, 7, "");
    EXPECT_FALSE(m_board->InitSoldiers());
    EXPECT_EQ(m_board->RandType(), DispelManager::kNoType);
    EXPECT_TRUE(log.contains("gives no piece type"));
    Frames(3);  // a board without pieces runs without touching a cell
    EXPECT_EQ(m_board->GetActor(0, 0), nullptr);
}

TEST_F(BoardGeneration, MoreTypesThanSlotsDropsTheLastSpecialTypeFirst) {
    MakeBoard(4, 7, "ABC");
    // The board ends up with five types, 0, 100, 200, 99 and 500, for three slots, so two have to
    // go when InitSoldiers runs.
    DispelManager::s_soldierSlotSize = 3;
    auto* special = new GridTypeInfo();
    special->m_nType = 99;
    special->m_strName = "Infantry1";
    m_board->AddGridTypeInfo(special);
    auto* fifth = new GridTypeInfo();
    fifth->m_nType = 500;
    fifth->m_strName = "Siege0";
    m_board->AddGridTypeInfo(fifth);
    ASSERT_TRUE(m_board->InitSoldiers());
    std::vector<int> ids;
    for (const GridTypeInfo* t : m_board->GetVecGridTypeInfo()) ids.push_back(t->m_nType);
    EXPECT_EQ(ids, (std::vector<int>{0, 100, 200}));  // the special 99 first, then the last, 500
}

TEST_F(BoardGeneration, TeamSlotsGiveTypesWithRepeatedClassesTintedAndTenApart) {
    SGameUserInfo& user = GameInfo::s_gameInfo.m_userInfo;
    SUserGeneralInfo* main = GameInfo::TestCreateGeneralInfo("10001", false);
    SUserGeneralInfo* cavalry = GameInfo::TestCreateGeneralInfo("10002", false);
    ASSERT_TRUE(main && cavalry);
    // The team is global state. Every slot is emptied first, so that only the two generals set
    // here count.
    for (auto*& g : user.m_pTeamGeneral) g = nullptr;
    user.m_pTeamGeneral[0] = main;
    user.m_pTeamGeneral[1] = cavalry;
    MakeBoard(4, 7, "");
    // Both lists are empty, so no bonus alters the attacks compared below.
    m_board->InitSoldiersSpecialAttack({}, {});
    // The slots are cleared before the first check that can leave the test early, so a failure
    // does not leave these generals in the global team for later tests.
    for (auto*& g : user.m_pTeamGeneral) g = nullptr;

    // Slot 2 is the general's Cavalry0; slots 3 to 5 take the fillers 7, 8 and 9: Infantry1, Cavalry1,
    // Archer1.
    std::vector<int> ids;
    for (const GridTypeInfo* t : m_board->GetVecGridTypeInfo()) ids.push_back(t->m_nType);
    // The main general in slot 0 adds no type. Cavalry1 alone would be 101, but its class is
    // already taken by the general's Cavalry0, so ten is added and it becomes 111; Infantry1 and
    // Archer1 are first of their class and stay 1 and 201.
    EXPECT_EQ(ids, (std::vector<int>{100, 1, 111, 201}));
    const GridTypeInfo* first = m_board->GetGridTypeInfo(100);
    const GridTypeInfo* second = m_board->GetGridTypeInfo(111);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(second->m_strName, "Cavalry1");
    EXPECT_TRUE(first->m_color == engine::Color3B(255, 255, 255));
    EXPECT_TRUE(second->m_color == engine::Color3B(255, 220, 160));  // CavalryRGB, first group
    EXPECT_EQ(first->m_soldierInfo.m_strSound, "voc005");
    // The general's troop gets its specialisation attack; the fillers keep their soldier's base attack.
    EXPECT_FLOAT_EQ(first->m_soldierInfo.attack, cavalry->GetSpecializationAttack());
    EXPECT_FLOAT_EQ(second->m_soldierInfo.attack, second->m_soldier.m_fAttackBase);
    // Deleted only here because the attack check above still reads the general.
    delete main;
    delete cavalry;
}

TEST_F(BoardGeneration, CharacterAttackBonusRaisesItsGeneralsTroop) {
    SGameUserInfo& user = GameInfo::s_gameInfo.m_userInfo;
    SUserGeneralInfo* cavalry = GameInfo::TestCreateGeneralInfo("10002", false);
    ASSERT_TRUE(cavalry);
    for (auto*& g : user.m_pTeamGeneral) g = nullptr;
    user.m_pTeamGeneral[1] = cavalry;
    MakeBoard(4, 7, "");
    DispelManager::CharacterAttackBonus bonus;
    // The value counts in ten-thousandths: 2500 adds a quarter, 1 + 2500 / 10000 = 1.25, the
    // factor expected below.
    bonus.m_nValue = 2500;
    // The bonus finds its troop through the general's character index, not through the slot or the
    // piece type.
    bonus.m_vecTarget = {cavalry->m_nCharacterIndex};
    m_board->InitSoldiersSpecialAttack({}, {bonus});
    for (auto*& g : user.m_pTeamGeneral) g = nullptr;
    const GridTypeInfo* t = m_board->GetGridTypeInfo(100);
    ASSERT_TRUE(t);
    // The bonus multiplies the specialisation attack, not the soldier's base attack.
    EXPECT_FLOAT_EQ(t->m_soldierInfo.attack, cavalry->GetSpecializationAttack() * 1.25f);
    delete cavalry;
}

}  // namespace
}  // namespace boardtest
