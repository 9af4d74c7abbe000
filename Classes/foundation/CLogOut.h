// The daily log file "GameLog_YYYYMMDD.log" in the writable folder, opened for appending.
#pragma once
#include <cstdio>
#include <string>

class CLogOut {
public:
    explicit CLogOut(const std::string& name);  // an empty name gives "GameLog.log"
    virtual ~CLogOut();
    bool IsOpen() const { return m_file != nullptr; }
    const std::string& GetPath() const { return m_path; }

    static CLogOut* m_pInstance;

private:
    FILE* m_file = nullptr;
    std::string m_path;
};
