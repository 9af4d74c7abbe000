// Moves on a battle board found from its piece types alone, for tests that play a battle by drags.
#pragma once
#include <optional>

class DispelManager;

namespace testenv {

// A swap of the piece at (row, column), rows counting from the bottom, with its upper or right neighbour.
struct BoardSwap {
    int row, column;
    bool up;  // else to the right
};

// The first swap that lines up three, or none.
std::optional<BoardSwap> FindSwap(const DispelManager* board);

}  // namespace testenv
