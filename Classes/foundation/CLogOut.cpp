#include "CLogOut.h"

#include <ctime>

#include "QvoTimeUtil.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

CLogOut* CLogOut::m_pInstance = nullptr;

namespace {
const char kDefaultName[] = "GameLog.log";

// "_" and the local date as eight digits go before the last dot.
std::string DatedName(const std::string& name) {
    int64_t sec = 0, usec = 0;
    clock_seam::Wall(&sec, &usec);
    const time_t now = static_cast<time_t>(sec);
    struct tm tmv {};
    localtime_r(&now, &tmv);
    char date[40];
    snprintf(date, sizeof date, "_%04d%02d%02d", tmv.tm_year + 1900, tmv.tm_mon + 1, tmv.tm_mday);
    const auto dot = name.rfind('.');
    if (dot == std::string::npos) return name + date;
    return name.substr(0, dot) + date + name.substr(dot);
}
}  // namespace

CLogOut::CLogOut(const std::string& name) {
    m_path =
        engine::FileUtils::getInstance().getWritablePath() + DatedName(name.empty() ? kDefaultName : name);
    m_file = std::fopen(m_path.c_str(), "a");
    if (!m_file) engine::log("--CLogOut::CLogOut: cannot open %s", m_path.c_str());
}

CLogOut::~CLogOut() {
    if (m_file) std::fclose(m_file);
}
