/*
 * Binds the settings base class to one file name and resets two of its keys to "nil".
 */
#include "ResConfig.h"

namespace {
const char kResConfigFile[] = "resConfig.ini";
const char kNil[] = "nil";
}  // namespace

void ResConfig::Init() {
    InitPathName();
    m_configName = m_writeDir + kResConfigFile;
}

bool ResConfig::ResetConfig() {
    SetValue("res_ver", kNil);
    SetValue("res_first", kNil);
    return SaveConfig();
}
