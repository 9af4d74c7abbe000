/*
 * Appends stamped lines to a file opened by setFileName. Until that succeeds m_file is null and
 * emit drops its messages.
 */
#include "korvath/base/core/QzFileLogger.h"

#include <ctime>

namespace korvath {

namespace {
const char kTimeFormat[] = "%Y-%m-%d %H:%M:%S";
}

QzFileLogger::~QzFileLogger() {
    if (m_file) std::fclose(m_file);
}

void QzFileLogger::setFileName(const std::string& name) {
    m_fileName = name;
    if (m_file) std::fclose(m_file);
    m_file = std::fopen(name.c_str(), "w");
}

void QzFileLogger::emit(int level, const std::string& message) {
    if (!m_file || level < m_level) return;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, kTimeFormat, &local);
    std::fprintf(m_file, "%s %d %s\n", stamp, level, message.c_str());
    // Without fast flush, lines may wait in the stdio buffer until it fills or the file is closed.
    if (m_fastFlush) std::fflush(m_file);
}

}  // namespace korvath
