// The writable resource folder, the data packs, the resource directory and the data tables behind them.
#pragma once
#include <string>

class ResourceManager {
public:
    static void InitResourcePath();  // writable folder + "Resources/", created
    static const std::string& GetResourcePath() { return s_resPath; }
    // Packs, resource directory, every data table (false at the first table that fails), banned words.
    static bool LoadAllResPack();

    // The directory row's full name for the name, else name + extension.
    static std::string GetResourceNameExtend(const std::string& name, const std::string& extension,
                                             bool flag = false);
    // The mapped name without its extension; the name itself when the mapping is empty.
    static std::string GetResourceName(const std::string& name, bool flag = false);

    static std::string s_resPath;
};

// The tall-screen test: every screen uses the tall layout where one is offered.
bool IsIphone5(float width, float height);
// A log call that writes nothing.
void CCLogAndroid(const char* format, ...);
