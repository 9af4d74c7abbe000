#include "TimeFrameTest.h"

#include "QvoTimeUtil.h"
#include "engine/Log.h"

namespace {
// The label is the caller's text; it is passed as an argument so that a '%' in it cannot be read as a
// directive.
void LogWithCount(const std::string& format, uint32_t value) {
    const auto mark = format.rfind('%');
    const std::string head = mark == std::string::npos ? format : format.substr(0, mark);
    const std::string tail =
        mark == std::string::npos ? std::string() : format.substr(format.find('u', mark) + 1);
    engine::log("%s%u%s", head.c_str(), value, tail.c_str());
}
}  // namespace

void TimeFrameTest::Init(const std::string& label) {
    m_format = label + "(count = %u)";
    m_counter = 0;
    m_start = QvoTimeUtil::GetTickCountLinux();
}

void TimeFrameTest::Run() {
    ++m_counter;
    const uint32_t now = QvoTimeUtil::GetTickCountLinux();
    if (now - m_start > 1000u) {
        LogWithCount(m_format, m_counter);
        m_counter = 0;
        m_start = now;
    }
}

void TimeFrameTest::SetBeginTime(const std::string& label) {
    m_format = label + " [ cost = %u ]";
    m_start = QvoTimeUtil::GetTickCountLinux();
}

void TimeFrameTest::PrintEndTime() {
    LogWithCount(m_format, QvoTimeUtil::GetTickCountLinux() - m_start);
}
