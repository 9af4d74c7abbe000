#include "CCGameConfig.h"

#include <unistd.h>

#include <cstdio>
#include <memory>

#include "QvoFileUtil.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {
const char kConfigFileName[] = "config.ini";
const char kNewFileSuffix[] = ".new";
const char kNil[] = "nil";

// Writes the text to a file beside the settings file and renames it over the settings file, so that a
// process ending mid-write leaves either the old or the new document, never a torn one.
bool ReplaceFile(const std::string& path, const std::string& text) {
    const std::string fresh = path + kNewFileSuffix;
    FILE* f = std::fopen(fresh.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fflush(f) == 0 && ok;
    ok = fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (ok) ok = std::rename(fresh.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(fresh.c_str());
    return ok;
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
    engine::log("---content[%s]", content.c_str());
    if (m_configName.empty()) {
        engine::log("--CCGameConfig::SaveConfig: no settings path yet, kept in memory");
        return false;
    }
    if (!ReplaceFile(m_configName, content)) {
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
