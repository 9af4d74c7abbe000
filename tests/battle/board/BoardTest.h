// Fixture of the board tests: a 640 x 1136 window with a running scene, the sample tables, a board of a
// chosen size with chosen piece types, scripted boards written as letters, frames stepped one at a time and
// touches fed through the engine's touch dispatch into the game layers.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "battle/board/DispelManager.h"
#include "support/TestEnv.h"

namespace engine {
class Scene;
}

namespace boardtest {

// Piece types by letter: A Infantry0 (0), B Cavalry0 (100), C Archer0 (200), D Magician0 (300), E Nurse0
// (400), F Siege0 (500).
int TypeOf(char letter);

class BoardTest : public testenv::EngineTest {
public:
    // The tick clock the board reads for swipe times.
    static uint32_t s_tickMs;

protected:
    static constexpr float kWinW = 640, kWinH = 1136;

    void SetUp() override;
    void TearDown() override;

    // A board of the size with the piece types of the letters; no pieces yet.
    void MakeBoard(int lines, int columns, const std::string& letters);
    // Pieces from rows of letters, the top row first ('.' leaves a cell empty).
    void SetRows(const std::vector<std::string>& rows);
    // The board's types as rows of letters, the top row first ('.' empty, '?' other).
    std::vector<std::string> Rows() const;

    // One frame: the board's run, then the engine's frame (layers, clips, actions).
    void Frame();
    void Frames(int n);
    // Frames until the board is full and idle, at most `limit`; false when it never settles.
    bool Settle(int limit = 2000);

    // Touch phases at GL coordinates: 0 began, 1 moved, 2 ended.
    void Touch(int phase, float x, float y);
    engine::Point Cell(int row, int column) const;  // where a piece's touch area is centred

    DispelManager* m_board = nullptr;
    engine::Scene* m_scene = nullptr;
};

// A draw sequence for the random seam: every draw answers the next value, the last one repeating.
void ScriptDraws(const std::vector<long>& draws);
// A seeded draw for the random seam.
void SeedDraws(uint64_t seed);
void RestoreDraws();

}  // namespace boardtest
