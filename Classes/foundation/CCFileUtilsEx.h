// The game's addition to the engine's file utilities; nothing calls it.
#pragma once
#include <string>

class CCFileUtilsEx {
public:
    static std::string getHomeDirectory();  // always "./"
};
