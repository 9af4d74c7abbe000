#include "LoadInfoLib.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace korvath {

namespace {
bool g_loaded = false;
}

bool LoadInfoLib::loadInfoLib(const std::string& symbolIndex, const std::string& frameIndex,
                              const std::string&) {
    auto& files = engine::FileUtils::getInstance();
    for (const auto& name : {symbolIndex, frameIndex})
        if (!files.isFileExist(name)) engine::log("PANIC PANIC: no index file %s", name.c_str());
    g_loaded = true;
    return true;
}

bool LoadInfoLib::isLoaded() {
    return g_loaded;
}

}  // namespace korvath
