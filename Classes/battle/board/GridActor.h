// The logic cell of one piece: its match marks, type, state and place in the grid, and where a move ends.
#pragma once
#include <cstdint>

struct GridActor {
    // Match marks.
    static constexpr int16_t kMarkNone = 0;
    static constexpr int16_t kMarkEnd = 1;     // end of a line
    static constexpr int16_t kMarkMiddle = 2;  // middle of a line

    // States.
    static constexpr int16_t kStateIdle = 1;    // the only state that can be touched, swapped or matched
    static constexpr int16_t kStateSwapTo = 2;  // kept swap: the dragged piece moves to the neighbour's cell
    static constexpr int16_t kStateRefuseGo =
        3;  // refused swap: the dragged piece moves towards the neighbour
    static constexpr int16_t kStateRefuseBack = 4;  // refused swap: the dragged piece moves back
    static constexpr int16_t kStateSwapFrom =
        5;  // kept swap: the neighbour moves to the dragged piece's cell
    static constexpr int16_t kStateRefusedGo =
        6;  // refused swap: the neighbour moves towards the dragged piece
    static constexpr int16_t kStateRefusedBack = 7;  // refused swap: the neighbour moves back
    static constexpr int16_t kStateRising = 8;       // rising into an empty cell above
    static constexpr int16_t kStateGeneral = 9;      // general tile waiting for its animation
    static constexpr int16_t kStateDispel = 20;      // marked: starts being dispelled
    static constexpr int16_t kStateDispelPlay = 21;  // the dispel movie plays
    static constexpr int16_t kStateAttReady = 22;    // the attack-ready movie plays
    static constexpr int16_t kStateLeave = 23;       // waits to leave the grid and attack
    static constexpr int16_t kStateRemote = 24;      // attacks from its cell
    static constexpr int16_t kStateGone = 25;        // the gone animation plays

    bool IsMarked() const { return m_sLineMark != kMarkNone || m_sColumnMark != kMarkNone; }

    int16_t m_sLineMark = kMarkNone;    // horizontal line
    int16_t m_sColumnMark = kMarkNone;  // vertical line
    int m_nType = 0;
    int16_t m_sState = kStateIdle;
    int m_nRow = 0;
    int m_nColumn = 0;
    float m_fTarget = 0;  // where a move ends (y for up and down, x for right and left)
    float m_fOrigin = 0;  // where a move-and-back returns
};
