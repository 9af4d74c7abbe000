// The daily log file: "GameLog.log" becomes "GameLog_YYYYMMDD.log" in the writable folder, opened for
// appending; a line logged on a new day moves to that day's file.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

class CLogOut {
public:
    CLogOut();                                  // level 0, no names, no file
    explicit CLogOut(const std::string& name);  // level 1; an empty name gives "GameLog.log"
    virtual ~CLogOut();
    CLogOut(const CLogOut&) = delete;
    CLogOut& operator=(const CLogOut&) = delete;

    void Initialize(const std::string& name);  // base name, today's date, today's file
    void OpenFile(const std::string& date);    // "_" + date before the base name's last "."
    void SetLogLevel(int32_t level) { m_nLogLevel = level; }

    static std::string GetTimestampStr();     // local time "YYYYMMDD_hh:mm:ss "
    static std::string GetTimestampStrYMD();  // the eight date digits of the above
    void outTimestamp(FILE* file);            // local time "YYYYMMDD hh:mm:ss "
    void outString(const std::string& text) {}
    // One line: time stamp, message, "\n" to the day's file (level above 0), and the engine's log call.
    void LogOut(const char* format, ...) __attribute__((format(printf, 2, 3)));

    bool IsOpen() const { return m_pFile != nullptr; }
    const std::string& GetPath() const { return m_strPath; }  // full path of the open day's file

    static CLogOut* m_pInstance;

private:
    std::string m_strFileName;
    std::string m_strDate;
    int32_t m_nLogLevel = 0;
    FILE* m_pFile = nullptr;
    std::string m_strPath;
};
