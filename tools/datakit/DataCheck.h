// The data kit's checks of a source folder before anything is built from it: every table the game loads at
// start is there and reads cleanly into the row class that reads it, and the frame index, the symbol indexes
// and the symbol files are what the game's readers take.
#pragma once
#include <string>
#include <vector>

namespace datakit {

// The faults found, each "file:line: reason" (the file relative to the folder; the line left out where the
// fault is the file's as a whole). Empty when the folder can be built.
std::vector<std::string> CheckSource(const std::string& sourceDir);

}  // namespace datakit
