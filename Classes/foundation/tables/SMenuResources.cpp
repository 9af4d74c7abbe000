/*
 * Splits a cell into a plist name and a frame name, trying "|" first and then ";".
 */
#include "SMenuResources.h"

#include <vector>

#include "foundation/QvoFileUtil.h"

namespace {
const char kFrameExtension[] = ".png";

// With fewer than two pieces the fields stay untouched; pieces after the second are ignored. "a|b"
// gives "a" and "b.png".
bool TakePieces(SMenuResources& res, const std::string& cell, const char* separator) {
    const std::vector<std::string> pieces = QvoFileUtil::SplitStr(cell, separator);
    if (pieces.size() < 2) return false;
    res.m_strPlist = pieces[0];
    res.m_strFrame = pieces[1] + kFrameExtension;
    return true;
}
}  // namespace

SMenuResources& SMenuResources::operator=(const std::string& cell) {
    // A cell that neither separator splits leaves the old values in place.
    if (!Resources1(cell)) Resources2(cell);
    return *this;
}

bool SMenuResources::Resources1(const std::string& cell) {
    return TakePieces(*this, cell, "|");
}

bool SMenuResources::Resources2(const std::string& cell) {
    return TakePieces(*this, cell, ";");
}
