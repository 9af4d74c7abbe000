#include "ResourceManager.h"

#include <sys/stat.h>

#include "CGameTable.h"
#include "engine/FileUtils.h"
#include "model/GameInfo.h"

namespace {
std::string g_resourcePath;
}

void ResourceManager::InitResourcePath() {
    g_resourcePath = engine::FileUtils::getInstance().getWritablePath() + "Resources/";
    mkdir(g_resourcePath.c_str(), 0755);
}

const std::string& ResourceManager::GetResourcePath() {
    return g_resourcePath;
}

bool ResourceManager::LoadAllResPack() {
    if (!CGameTable::s_gameTable.LoadFile()) return false;
    GameInfo::s_gameInfo.m_dirtyWord.LoadFile();
    return true;
}
