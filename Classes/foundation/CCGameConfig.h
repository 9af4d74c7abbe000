// The player's local settings: a JSON object of string values in "config.ini" in the writable folder.
#pragma once
#include <json/json.h>

#include <cstdint>
#include <string>

class CCGameConfig {
public:
    CCGameConfig() = default;
    virtual ~CCGameConfig() = default;
    // The game's settings object, made on first use and kept for the whole process; the client model holds
    // it as its settings member.
    static CCGameConfig& Shared();

    virtual void Init();  // records the writable folder and the settings path; reads nothing
    // Default values with id "nil".
    virtual bool ResetConfig();
    // "id" = id, "auto" "0", "muisc" "1", "sound" "1", "area_id" "nil"; other keys stay; then saved.
    virtual bool ResetConfig(const std::string& id);

    void InitPathName();
    bool
    InitConfig();  // load; when there is nothing usable, the defaults are written and the answer is false
    bool LoadConfig();  // false for a missing, empty, unparsable or non-object file
    bool SaveConfig();  // the whole document replaces the file at once (written aside, then renamed)

    std::string GetValue(const std::string& key) const;               // "nil" for a missing or empty key
    bool SetValue(const std::string& key, const std::string& value);  // memory only
    void PushBackValue(const std::string& key, const std::string& value);

    const std::string& GetWriteDir() const { return m_writeDir; }
    const std::string& GetConfigName() const { return m_configName; }

protected:
    std::string m_writeDir;
    std::string m_configName;
    int32_t m_nLength = 0;  // bytes of the text last written or read
    Json::Value m_root;
};
