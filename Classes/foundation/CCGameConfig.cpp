#include "CCGameConfig.h"

#include <cstdio>
#include <memory>

#include "QvoFileUtil.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {
const char kConfigFileName[] = "config.ini";
const char kNil[] = "nil";

// Replaces the file with the text at once (written beside it, then renamed over it), so that a process
// ending mid-write leaves either the old or the new document, never a torn one. Below the write folder no
// piece of the path is followed when it is a symbolic link: the resume records of the resource update are
// named by the server.
bool ReplaceFile(const std::string& writeDir, const std::string& path, const std::string& text) {
    size_t cut = 0;
    if (!writeDir.empty() && path.size() > writeDir.size() &&
        path.compare(0, writeDir.size(), writeDir) == 0) {
        cut = writeDir.size();
    } else {
        const size_t slash = path.rfind('/');
        cut = slash == std::string::npos ? 0 : slash + 1;
    }
    while (cut < path.size() && path[cut] == '/') ++cut;
    return QvoFileUtil::replaceFileBelow(path.substr(0, cut), path.substr(cut), text);
}
}  // namespace

CCGameConfig& CCGameConfig::Shared() {
    static CCGameConfig config;
    return config;
}

void CCGameConfig::Init() {
    InitPathName();
    m_configName = m_writeDir + kConfigFileName;
}

void CCGameConfig::InitPathName() {
    m_writeDir = engine::FileUtils::getInstance().getWritablePath();
}

bool CCGameConfig::InitConfig() {
    if (LoadConfig()) return true;
    ResetConfig();
    return false;
}

bool CCGameConfig::LoadConfig() {
    std::string text;
    if (!engine::IsRegularFile(m_configName)) return false;
    if (!QvoFileUtil::loadFile(m_configName, text) || text.empty()) return false;
    m_nLength = static_cast<int32_t>(text.size());

    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors) || !root.isObject()) {
        // A broken file counts as no file: the caller writes the defaults over it.
        engine::log("--CCGameConfig::LoadConfig: %s is not a settings document, using defaults",
                    m_configName.c_str());
        return false;
    }
    m_root = root;
    return true;
}

bool CCGameConfig::SaveConfig() {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "\t";
    const std::string content = Json::writeString(builder, m_root);
    engine::trace("---content[%s]", content.c_str());  // it holds the saved account: the debug trace only
    if (m_configName.empty()) {
        engine::log("--CCGameConfig::SaveConfig: no settings path yet, kept in memory");
        return false;
    }
    if (!ReplaceFile(m_writeDir, m_configName, content)) {
        engine::log("--CCGameConfig::SaveConfig: cannot write %s", m_configName.c_str());
        return false;
    }
    m_nLength = static_cast<int32_t>(content.size());
    return true;
}

bool CCGameConfig::ResetConfig() {
    return ResetConfig(kNil);
}

bool CCGameConfig::ResetConfig(const std::string& id) {
    SetValue("id", id);
    SetValue("auto", "0");
    SetValue("muisc", "1");
    SetValue("sound", "1");
    SetValue("area_id", kNil);
    return SaveConfig();
}

std::string CCGameConfig::GetValue(const std::string& key) const {
    if (!m_root.isObject()) return kNil;
    const Json::Value* value = m_root.find(key.data(), key.data() + key.size());
    if (!value || !value->isString() || value->asString().empty()) return kNil;
    const std::string text = value->asString();
    engine::trace("GetValue: name:%s->%s", key.c_str(), text.c_str());
    return text;
}

bool CCGameConfig::SetValue(const std::string& key, const std::string& value) {
    if (!m_root.isObject()) m_root = Json::Value(Json::objectValue);
    m_root[key] = value;
    return true;
}

void CCGameConfig::PushBackValue(const std::string& key, const std::string& value) {
    SetValue(key, value);
}
