/*
 * Resets the in-memory statistics line and joins it into one comma-separated row.
 */
#include "BattleInfo.h"

#include "engine/FileUtils.h"

void BattleInfo::Init() {
    m_strPath = engine::FileUtils::getInstance().getWritablePath() + "battle";
    m_strHead.clear();
    m_vecName.clear();
    m_vecValue.clear();
    for (std::string& t : m_strText) t.clear();
    m_strText[6] = "0";
    for (int& c : m_nCount) c = 0;
}

std::string BattleInfo::GetContent() const {
    std::string out = m_strHead + ",";
    // A name without a value still gets an empty cell, so the later columns keep their places.
    for (size_t i = 0; i < m_vecName.size(); ++i)
        out += m_vecName[i] + "," + (i < m_vecValue.size() ? m_vecValue[i] : std::string()) + ",";
    for (int i = 0; i < kTextCount - 1; ++i) out += m_strText[i] + ",";
    // The last text takes the line end instead of a comma.
    out += m_strText[kTextCount - 1] + "\r\n";
    return out;
}
