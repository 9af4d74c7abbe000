/*
 * Appends time-stamped lines to a file named after the current day and hands each line to the
 * engine log as well. Initialize sets the base name and date and opens the file; LogOut compares
 * the date before each line and changes files when the day has changed.
 */
#include "CLogOut.h"

#include <cstdarg>
#include <ctime>

#include "QvoTimeUtil.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

CLogOut* CLogOut::m_pInstance = nullptr;

namespace {
const char kDefaultName[] = "GameLog.log";
constexpr size_t kLineBufferSize = 1024;

struct tm LocalNow() {
    int64_t sec = 0, usec = 0;
    clock_seam::Wall(&sec, &usec);
    const time_t now = static_cast<time_t>(sec);
    struct tm tmv {};
    localtime_r(&now, &tmv);
    return tmv;
}
}  // namespace

CLogOut::CLogOut() = default;

CLogOut::CLogOut(const std::string& name) : m_nLogLevel(1) {
    Initialize(name);
}

CLogOut::~CLogOut() {
    if (m_pFile) std::fclose(m_pFile);
}

void CLogOut::Initialize(const std::string& name) {
    m_strFileName = name.empty() ? kDefaultName : name;
    m_strDate = GetTimestampStrYMD();
    OpenFile(m_strDate);
}

void CLogOut::OpenFile(const std::string& date) {
    std::string fileName = m_strFileName;
    // Only the last dot counts: "a.b.log" gets the date before ".log", and a name without a dot
    // gets it at the end.
    const size_t dot = fileName.rfind('.');
    if (dot == std::string::npos)
        fileName += "_" + date;
    else
        fileName.insert(dot, "_" + date);
    m_strPath = engine::FileUtils::getInstance().getWritablePath() + fileName;
    // A failed open leaves null; LogOut then skips the file but still calls the engine log.
    m_pFile = std::fopen(m_strPath.c_str(), "a");
}

std::string CLogOut::GetTimestampStr() {
    const struct tm t = LocalNow();
    char text[64];
    snprintf(text, sizeof text, "%-4d%02d%02d_%02d:%02d:%02d ", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
             t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

std::string CLogOut::GetTimestampStrYMD() {
    const std::string stamp = GetTimestampStr();
    // Relies on the first '_' following the date digits; the file names and the day check both
    // depend on that format.
    return stamp.substr(0, stamp.find('_'));
}

void CLogOut::outTimestamp(FILE* file) {
    if (!file) return;
    const struct tm t = LocalNow();
    fprintf(file, "%-4d%02d%02d %02d:%02d:%02d ", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
            t.tm_min, t.tm_sec);
}

void CLogOut::LogOut(const char* format, ...) {
    if (!format) return;
    const std::string today = GetTimestampStrYMD();
    if (today != m_strDate) {
        // OpenFile overwrites the pointer without closing it, so the old file is closed first.
        if (m_pFile) std::fclose(m_pFile);
        m_pFile = nullptr;
        OpenFile(today);
        m_strDate = today;
    }
    char line[kLineBufferSize];
    va_list args;
    va_start(args, format);
    // Longer messages are cut to 1023 bytes plus the terminating zero.
    vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (m_nLogLevel > 0 && m_pFile) {
        outTimestamp(m_pFile);
        fprintf(m_pFile, "%s\n", line);
        std::fflush(m_pFile);
    }
    std::fflush(stdout);
    // Passed as an argument, so a '%' in the finished message is not read as a directive.
    engine::log("%s", line);
}
