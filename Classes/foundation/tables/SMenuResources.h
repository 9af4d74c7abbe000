// A picture reference of a table cell: a sprite-sheet name and a frame name.
#pragma once
#include <string>

struct SMenuResources {
    // A cell of sheet and frame joined by "|" (or, failing that, by ";") gives the sheet and the frame +
    // ".png"; a cell of fewer than two pieces leaves the reference empty.
    SMenuResources& operator=(const std::string& cell);
    bool Resources1(const std::string& cell);  // split at "|"; kept only with two or more pieces
    bool Resources2(const std::string& cell);  // the same at ";"
    bool IsEmpty() const { return m_strPlist.empty() && m_strFrame.empty(); }

    std::string m_strPlist;  // the sprite sheet
    std::string m_strFrame;  // the frame, with ".png"
};
