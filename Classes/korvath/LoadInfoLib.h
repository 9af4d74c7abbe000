// Reads the movie-clip library's two index files and starts the library (factory hooks and frame clock).
#pragma once
#include <string>

namespace korvath {

class LoadInfoLib {
public:
    static bool loadInfoLib(const std::string& symbolIndex, const std::string& pictureIndex);
    // The third name (a colour-format rules index) is not used.
    static bool loadInfoLib(const std::string& symbolIndex, const std::string& pictureIndex,
                            const std::string& unused);
    // Loads the key abbreviation table from keyTable first.
    static bool loadInfoLib(const std::string& symbolIndex, const std::string& pictureIndex,
                            const std::string& unused, const std::string& keyTable);
    static void clearInfoLib();
};

}  // namespace korvath
