#include "ResourceManager.h"

#include <sys/stat.h>

#include "CGameTable.h"
#include "engine/FileUtils.h"
#include "model/GameInfo.h"

std::string ResourceManager::s_resPath;

namespace {
const char kResourceFolder[] = "Resources/";
}

void ResourceManager::InitResourcePath() {
    s_resPath = engine::FileUtils::getInstance().getWritablePath() + kResourceFolder;
    mkdir(s_resPath.c_str(), 0755);
}

bool ResourceManager::LoadAllResPack() {
    if (!CGameTable::s_gameTable.LoadFile()) return false;
    GameInfo::s_gameInfo.m_dirtyWord.LoadFile();
    return true;
}

std::string ResourceManager::GetResourceNameExtend(const std::string& name, const std::string& extension,
                                                   bool) {
    return name + extension;
}

std::string ResourceManager::GetResourceName(const std::string& name, bool flag) {
    const std::string mapped = GetResourceNameExtend(name, "", flag);
    if (mapped.empty()) return name;
    const size_t dot = mapped.rfind('.');
    return dot == std::string::npos ? mapped : mapped.substr(0, dot);
}

bool IsIphone5(float, float) {
    return true;
}

void CCLogAndroid(const char*, ...) {}
