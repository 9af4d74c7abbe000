// Fixture of the board tests: a board of a chosen size with chosen piece types on a running scene, scripted
// boards written as letters, frames stepped one at a time and touches fed through the engine's touch
// dispatch into the game layers.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "battle/board/DispelManager.h"
#include "battle/BattleHarness.h"

namespace engine {
class Scene;
}

namespace boardtest {

// Piece types by letter: A Infantry0 (0), B Cavalry0 (100), C Archer0 (200), D Magician0 (300), E Nurse0
// (400), F Siege0 (500).
int TypeOf(char letter);

// A board of its own on a plain scene, in the battle harness's clocks, window, tables and random source.
class BoardTest : public battletest::BattleTest {
protected:
    static constexpr float kWinW = battletest::BattleHarness::kWinW;
    static constexpr float kWinH = battletest::BattleHarness::kWinH;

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

// The battle random source answers this sequence, the last value repeating, until SeedDraws.
void ScriptDraws(const std::vector<long>& draws);
// The battle random source back on its generator, seeded.
void SeedDraws(uint64_t seed);

}  // namespace boardtest
