#include "CGameTable.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

CGameTable CGameTable::s_gameTable;

namespace {
const char kLanguageTable[] = "LanguageLocal.csv";
}

bool CGameTable::LoadLanguageLocalTable() {
    if (!engine::FileUtils::getInstance().isFileExist(kLanguageTable)) {
        engine::log("--CGameTable::LoadLanguageLocalTable: table %s failed to load", kLanguageTable);
        return false;
    }
    return true;
}

// The table catalogue is not read yet: nothing can fail.
bool CGameTable::LoadFile() {
    return true;
}
