// One wave of a stage: a grid of 4 rows by 7 columns of cell codes, the enemies still to appear and whether a
// boss is among them.
#pragma once
#include <string>
#include <vector>

struct EnemyMatrix {
    static constexpr unsigned kRows = 4;
    static constexpr unsigned kColumns = 7;
    // Respawn key = wave x 10000 + row x 100 + column.
    static constexpr int kKeyWave = 10000;
    static constexpr int kKeyRow = 100;

    static int RespawnKey(unsigned wave, unsigned row, unsigned column) {
        return static_cast<int>(wave) * kKeyWave + static_cast<int>(row) * kKeyRow + static_cast<int>(column);
    }

    // The code of a cell; empty outside the grid the wave holds.
    const std::string& Cell(unsigned row, unsigned column) const;
    // Empties a cell inside the grid; nothing outside it.
    void ClearCell(unsigned row, unsigned column);
    // The marker a cell carries for a block: its code's first "|" part.
    static std::string Marker(const std::string& code);
    // The cells a block covers from its top-left cell: down its column and right along its row, as long as
    // the cells carry the top-left cell's marker; never past the 4 x 7 grid.
    void MeasureBlock(unsigned row, unsigned column, unsigned& spanH, unsigned& spanV) const;

    std::vector<std::vector<std::string>> m_vecRows;  // row 0 first
    int m_nCount = 0;  // the sum of the cell counts, less one for every enemy made from the wave
    bool m_bBoss = false;
};
