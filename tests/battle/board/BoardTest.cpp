/*
 * Gives board tests a scene, a board built from letters and control over the random draws. SetUp
 * has to run first, then MakeBoard, which creates the board that the other helpers use without
 * checking for null. SetRows turns lines of letters into pieces and Rows turns the pieces back
 * into letters, so a test can compare the board with plain text. Frame and Settle move the board
 * and the harness on together. The scripted draws are shared by the whole file and stay in force
 * until SeedDraws is called.
 */
#include "BoardTest.h"

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "foundation/tables/CGameTable.h"
#include "battle/BattleRandom.h"
#include "ui/pictures/CCAnimeEx.h"
#include "ui/CCGameLayer.h"

namespace boardtest {

namespace {
// Indexed by letter minus 'A', so only A to F are valid, in the order of the piece types.
const char* const kLetterRows[] = {"Infantry0", "Cavalry0", "Archer0", "Magician0", "Nurse0", "Siege0"};

std::vector<long> g_draws;
size_t g_next = 0;
// Repeats the last value once the script is used up: {5, 7} gives 5, 7, 7, 7. An empty script
// gives 0.
long ScriptedDraw() {
    if (g_draws.empty()) return 0;
    const long v = g_draws[g_next < g_draws.size() ? g_next : g_draws.size() - 1];
    if (g_next < g_draws.size()) ++g_next;
    return v;
}
}  // namespace

int TypeOf(char letter) {
    return (letter - 'A') * DispelManager::kClassStep;
}

void ScriptDraws(const std::vector<long>& draws) {
    g_draws = draws;
    g_next = 0;
    BattleRandom::SetDraw(ScriptedDraw);
}

void SeedDraws(uint64_t seed) {
    BattleRandom::SetDraw(nullptr);
    BattleRandom::Instance().Seed(seed);
}

void BoardTest::SetUp() {
    BattleTest::SetUp();
    engine::SetLogSink([](const std::string&) {});
    m_scene = engine::Scene::create();
    engine::Director::getInstance().runWithScene(m_scene);
    H().Step(1);
    CCGameLayer::InitSence(m_scene);
    // Drops a script left by the test before and gives each test the same sequence.
    SeedDraws(1);
}

void BoardTest::TearDown() {
    // The board goes before the scene is unset and the base fixture torn down.
    delete m_board;
    m_board = nullptr;
    CCGameLayer::InitSence(nullptr);
    // The tick count is static and would carry over into the next test.
    CCAnimeEx::s_tickCount = static_cast<float>(CCAnimeEx::s_fps);
    engine::SetLogSink(nullptr);
    BattleTest::TearDown();
}

void BoardTest::MakeBoard(int lines, int columns, const std::string& letters) {
    delete m_board;
    DispelManager::InitMatrixInfo(lines, columns, static_cast<int>(letters.size()));
    m_board = new DispelManager();
    m_board->SetSoldierTable(&CGameTable::s_gameTable.m_Soldier);
    m_board->SetAnimationTable(&CGameTable::s_gameTable.m_Animation);
    m_board->Init(nullptr, nullptr);
    for (char l : letters) {
        auto* t = new GridTypeInfo();
        t->m_nType = TypeOf(l);
        t->m_strName = kLetterRows[l - 'A'];
        t->m_soldierInfo.m_nCombo = t->m_soldierInfo.m_nInitCombo = 1;
        t->m_soldierInfo.m_fFiveAdd = 2;
        m_board->AddGridTypeInfo(t);
    }
}

// The first string is the top row: of two rows, rows[0] fills board row 1. A dot, or a letter with
// no type on this board, empties the cell.
void BoardTest::SetRows(const std::vector<std::string>& rows) {
    const int lines = static_cast<int>(rows.size());
    for (int i = 0; i < lines; ++i) {
        const int r = lines - 1 - i;
        for (int c = 0; c < static_cast<int>(rows[i].size()); ++c) {
            const char l = rows[i][c];
            const GridTypeInfo* t = l == '.' ? nullptr : m_board->GetGridTypeInfo(TypeOf(l));
            m_board->SetActor(r, c, t ? m_board->ProductTypeActor(*t, GridActor::kStateIdle) : nullptr);
        }
    }
}

std::vector<std::string> BoardTest::Rows() const {
    std::vector<std::string> out;
    for (int r = m_board->GetLine() - 1; r >= 0; --r) {
        std::string line;
        for (int c = 0; c < m_board->GetColumn(); ++c) {
            const DispelActor* a = m_board->GetActor(r, c);
            if (!a) {
                line += '.';
                continue;
            }
            const int t = a->m_grid.m_nType;
            // Type 0 reads as A and 500 as F; 99, 301 or 600 read as '?'.
            line += t >= 0 && t % 100 == 0 && t / 100 < 6 ? static_cast<char>('A' + t / 100) : '?';
        }
        out.push_back(line);
    }
    return out;
}

void BoardTest::Frame() {
    m_board->Run();
    H().Step(1);
}

void BoardTest::Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}

bool BoardTest::Settle(int limit) {
    for (int i = 0; i < limit; ++i) {
        // Checked before each frame, so a board already at rest returns true without moving.
        if (m_board->IsAllUnswaped() && m_board->GetDispeledCount() == 0) return true;
        Frame();
    }
    return false;
}

void BoardTest::Touch(int phase, float x, float y) {
    H().Touch(phase, x, y);
}

engine::Point BoardTest::Cell(int row, int column) const {
    // The touch area is raised by 0.4 of a piece above the cell's centre.
    const engine::Point p = m_board->GetCellPos(row, column);
    return engine::Point(p.x, p.y + 0.4f * DispelManager::kPieceScale * kWinW);
}

}  // namespace boardtest
