#include "HttpResManager.h"

#include <sys/stat.h>

#include "engine/FileUtils.h"

HttpResManager* HttpResManager::getInstance() {
    static HttpResManager* instance = new HttpResManager();
    return instance;
}

void HttpResManager::Reset() {
    m_cachePath = engine::FileUtils::getInstance().getWritablePath() + "tempres/";
    mkdir(m_cachePath.c_str(), 0755);
}
