// Reads the movie-clip index files and starts the library's frame clock.
#pragma once
#include <string>

namespace korvath {

class LoadInfoLib {
public:
    static bool loadInfoLib(const std::string& symbolIndex, const std::string& frameIndex,
                            const std::string& unused);
    static bool isLoaded();
};

}  // namespace korvath
