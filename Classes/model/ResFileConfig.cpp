/*
 * Keeps the progress of one file download as text entries in a settings file. SetFilePath chooses
 * the file and empties the entries, CreateConfig fills and saves them, and GetPartInfo and
 * SetPartInfo convert a part between its struct and one "|" separated line. SetPartInfo changes
 * memory only, so its caller must save.
 */
#include "ResFileConfig.h"

#include <cstdio>

#include "engine/Log.h"
#include "foundation/QvoFileUtil.h"
#include "foundation/ResourceManager.h"

namespace {
const char kPartKey[] = "RES_THREAD_INFO";
const char kNameKey[] = "RES_FILE_NAME";
const char kLengthKey[] = "RES_FILE_LEN";
const char kCountKey[] = "RES_THREAD_COUNT";
}  // namespace

std::string ResFileConfig::PartKey(int index) {
    return kPartKey + std::to_string(index);
}

void ResFileConfig::SetFilePath(const std::string& path) {
    m_writeDir = ResourceManager::GetResourcePath();
    m_configName = m_writeDir + path + kResumeSuffix;
    m_root = Json::Value(Json::objectValue);
    m_nLength = 0;
}

bool ResFileConfig::CreateConfig(const std::string& path, long length) {
    SetFilePath(path);
    const long parts = GetThreadCount(length);
    for (long i = 0; i < parts; ++i) {
        PartInfo info;
        // Start, block length and next block keep their defaults, so a file of 120000 bytes is
        // stored as "1|0|51200|120000".
        info.length = length;
        SetPartInfo(int(i), info);
    }
    SetValue(kNameKey, path);
    SetValue(kLengthKey, std::to_string(length));
    SetValue(kCountKey, std::to_string(parts));
    // The save makes the folders, without following a link on the way.
    if (SaveConfig()) return true;
    engine::log("--ResFileConfig::CreateConfig: cannot write %s", m_configName.c_str());
    return false;
}

bool ResFileConfig::GetPartInfo(int index, PartInfo& out) const {
    const std::string text = GetValue(PartKey(index));
    long values[4];
    char tail;
    // The extra character catches trailing text: a proper entry converts exactly four values,
    // while "1|0|51200|120000x" converts five and is refused.
    if (std::sscanf(text.c_str(), "%ld|%ld|%ld|%ld%c", &values[0], &values[1], &values[2], &values[3],
                    &tail) != 4)
        return false;
    out.nextBlock = values[0];
    out.start = values[1];
    out.blockLength = values[2];
    out.length = values[3];
    return out.nextBlock >= 1 && out.start >= 0 && out.blockLength > 0 && out.length >= 0;
}

void ResFileConfig::SetPartInfo(int index, const PartInfo& info) {
    char text[96];
    std::snprintf(text, sizeof text, "%ld|%ld|%ld|%ld", info.nextBlock, info.start, info.blockLength,
                  info.length);
    SetValue(PartKey(index), text);
}

bool ResFileConfig::DeleteConfig() {
    // A name no longer than the folder holds no file part, so nothing is deleted.
    return m_configName.size() > m_writeDir.size() &&
           QvoFileUtil::deleteFileBelow(m_writeDir, m_configName.substr(m_writeDir.size()));
}
