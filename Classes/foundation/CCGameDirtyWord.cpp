#include "CCGameDirtyWord.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

bool CCGameDirtyWord::LoadFile() {
    if (!engine::FileUtils::getInstance().isFileExist("NoName")) {
        engine::log("--CCGameDirtyWord::LoadFile: no banned-word list \"NoName\"");
        return false;
    }
    return true;
}
