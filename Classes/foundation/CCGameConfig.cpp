#include "CCGameConfig.h"

#include "engine/FileUtils.h"

namespace {
const char kConfigFileName[] = "config.ini";
}

void CCGameConfig::Init() {
    InitPathName();
    m_configName = m_writeDir + kConfigFileName;
}

void CCGameConfig::InitPathName() {
    m_writeDir = engine::FileUtils::getInstance().getWritablePath();
}
