/*
 * Parses table cells into numbers and lists. Each numeric read ends in ReadNumber, which logs
 * malformed text yet still returns what strtod made of it, so a bad cell yields a number and not a
 * failure.
 */
#include "SkillCell.h"

#include <cstdlib>

#include "engine/Log.h"
#include "ui/pictures/CCAnimeEx.h"

namespace {
constexpr double kMsToSeconds = 0.001;

double ReadNumber(const std::string& text, const std::string& cell) {
    if (text.empty()) return 0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The end pointer stays at the start when nothing was converted (value 0), else it marks the
    // first unread character: "12x" is logged and read as 12.
    if (end == text.c_str() || *end != '\0')
        engine::log("--SkillCell: \"%s\" of the cell \"%s\" is not a plain number, read as %g", text.c_str(),
                    cell.c_str(), value);
    return value;
}
}  // namespace

double SkillCell::Number(const std::string& cell) {
    return ReadNumber(cell, cell);
}

double SkillCell::LevelScaled(const std::string& cell, int level) {
    const size_t bar = cell.find('|');
    if (bar == std::string::npos) return ReadNumber(cell, cell);
    const double a = ReadNumber(cell.substr(0, bar), cell);
    const double b = ReadNumber(cell.substr(bar + 1), cell);
    // Level 1 gives a alone: "100|20" is 100 at level 1 and 140 at level 3.
    return a + static_cast<double>(level - 1) * b;
}

float SkillCell::MsToFrames(double ms) {
    return static_cast<float>(ms * static_cast<double>(CCAnimeEx::s_fps) * kMsToSeconds);
}

std::vector<int> SkillCell::Ints(const std::string& cell) {
    std::vector<int> out;
    // The whole cell goes along so that the log shows where a bad piece came from; the cast drops
    // fractions.
    for (const std::string& piece : Texts(cell)) out.push_back(static_cast<int>(ReadNumber(piece, cell)));
    return out;
}

std::vector<std::string> SkillCell::Texts(const std::string& cell) {
    if (cell.empty()) return {};
    return CCAnimeEx::SplitStr(cell, "|");
}
