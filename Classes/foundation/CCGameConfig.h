// The settings file "config.ini" in the writable folder.
#pragma once
#include <string>

class CCGameConfig {
public:
    virtual ~CCGameConfig() = default;
    virtual void Init();  // records the writable folder and the settings path; reads nothing
    void InitPathName();
    const std::string& GetWriteDir() const { return m_writeDir; }
    const std::string& GetConfigName() const { return m_configName; }

protected:
    std::string m_writeDir;
    std::string m_configName;
};
