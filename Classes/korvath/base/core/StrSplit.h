// Splitting text at any of a set of separator characters.
#pragma once
#include <string>
#include <vector>

namespace korvath {

// Appends every maximal run of text without a separator character; empty runs are not appended.
void strSplit(const std::string& text, const std::string& separators, std::vector<std::string>& pieces);

}  // namespace korvath
