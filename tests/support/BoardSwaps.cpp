/*
 * Finds a playable swap by trial on a copy of the board's piece types. The types are read once
 * into a table, each piece is swapped there with its right and then its upper neighbour, and the
 * first swap that makes a line is returned. The board itself is only read.
 */
#include "support/BoardSwaps.h"

#include <utility>
#include <vector>

#include "battle/board/DispelActor.h"
#include "battle/board/DispelManager.h"

namespace testenv {

std::optional<BoardSwap> FindSwap(const DispelManager* board) {
    if (!board) return std::nullopt;
    const int lines = board->GetLine(), columns = board->GetColumn();
    std::vector<std::vector<int>> t(lines, std::vector<int>(columns, -1));
    for (int r = 0; r < lines; ++r)
        for (int c = 0; c < columns; ++c)
            if (const DispelActor* a = board->GetActor(r, c)) t[r][c] = a->m_grid.m_nType;
    // Outside the board gives -2 and an empty cell -1. Neither equals a type of 0 or more, so the
    // counting loops stop there.
    const auto at = [&](int r, int c) { return r < 0 || r >= lines || c < 0 || c >= columns ? -2 : t[r][c]; };
    const auto lineThrough = [&](int r, int c) {
        const int v = t[r][c];
        if (v < 0 || v % 100 == 99) return false;
        int h = 1, w = 1;
        for (int k = 1; at(r, c - k) == v; ++k) ++w;
        for (int k = 1; at(r, c + k) == v; ++k) ++w;
        for (int k = 1; at(r - k, c) == v; ++k) ++h;
        for (int k = 1; at(r + k, c) == v; ++k) ++h;
        return w >= 3 || h >= 3;
    };
    for (int r = 0; r < lines; ++r)
        for (int c = 0; c < columns; ++c)
            for (bool up : {false, true}) {
                const int r2 = up ? r + 1 : r, c2 = up ? c : c + 1;
                // Swapping two equal pieces changes nothing, so such a pair is passed over.
                if (at(r2, c2) < 0 || t[r][c] < 0 || t[r][c] == t[r2][c2]) continue;
                std::swap(t[r][c], t[r2][c2]);
                const bool line = lineThrough(r, c) || lineThrough(r2, c2);
                // Undone before the result is used, so the next trial starts from the real board.
                std::swap(t[r][c], t[r2][c2]);
                if (line) return BoardSwap{r, c, up};
            }
    return std::nullopt;
}

}  // namespace testenv
