// Feeds arbitrary bytes as the game's own small settings documents: the settings file "config.ini", the
// resource versions "resConfig.ini" and a resume record of the resource update ("<path>.xnc"). Each is read,
// asked for its values, changed and written back the way the game does.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/CCGameConfig.h"
#include "foundation/ResourceManager.h"
#include "game_fuzz.h"
#include "model/ResConfig.h"
#include "model/ResFileConfig.h"

namespace {
const char* const kKeys[] = {"id",      "auto",          "muisc",        "sound",           "area_id",
                             "res_ver", "RES_FILE_NAME", "RES_FILE_LEN", "RES_THREAD_COUNT"};

void AskEveryKey(const CCGameConfig& config) {
    for (const char* key : kKeys) {
        if (config.GetValue(key).empty()) __builtin_trap();  // a missing or empty value reads "nil"
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& folder = game_fuzz::Folder();
    static const bool made = [&folder] {
        ResourceManager::InitResourcePath();
        return mkdir((folder + "Resources/pack").c_str(), 0755) == 0;
    }();
    (void)made;
    if (size < 1) return 0;
    const uint8_t* body = data + 1;
    const size_t length = size - 1;
    switch (data[0] % 3) {
        case 0: {
            if (!game_fuzz::WriteInput("config.ini", body, length)) return 0;
            CCGameConfig config;
            config.Init();
            if (!config.InitConfig()) AskEveryKey(config);  // the defaults were written
            AskEveryKey(config);
            config.SetValue("sound", "0");
            config.SaveConfig();
            break;
        }
        case 1: {
            if (!game_fuzz::WriteInput("resConfig.ini", body, length)) return 0;
            ResConfig versions;
            versions.Init();
            versions.InitConfig();
            AskEveryKey(versions);
            break;
        }
        default: {
            if (!game_fuzz::WriteInput("Resources/pack/file.bin.xnc", body, length)) return 0;
            ResFileConfig resume;
            resume.SetFilePath("pack/file.bin");
            if (resume.LoadConfig()) {
                AskEveryKey(resume);
                for (int i = 0; i < 4; ++i) {
                    ResFileConfig::PartInfo part;
                    if (resume.GetPartInfo(i, part) &&
                        (part.nextBlock < 1 || part.start < 0 || part.blockLength <= 0 || part.length < 0))
                        __builtin_trap();
                }
            }
            resume.DeleteConfig();
            break;
        }
    }
    return 0;
}
