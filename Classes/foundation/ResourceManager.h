// The writable resource folder and the data packs with every data table behind them.
#pragma once
#include <string>

class ResourceManager {
public:
    static void InitResourcePath();  // writable folder + "Resources/", created
    static const std::string& GetResourcePath();
    // Packs, resource directory, every data table (false at the first table that fails), banned words.
    static bool LoadAllResPack();
};
