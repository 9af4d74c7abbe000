#include "CCLabelFriendLLT.h"

#include <algorithm>

#include "foundation/CCLanguageInfo.h"

namespace {
struct Units {
    const char *prefix, *day, *hour, *minute, *suffix;
};
const Units kUnits[] = {{"+,-./", ">", ":;", "<=", "?"}, {"*+,-./", "<", ":", ";", "="}};
}  // namespace

CCLabelFriendLLT* CCLabelFriendLLT::create(const SLabelAtlasInfo& info, CCGameLayer* layer) {
    auto* l = new CCLabelFriendLLT();
    l->Init(info, layer);
    const int lang = CCLanguageInfo::s_languageInfo.m_nLanguage == 1 ? 1 : 0;
    l->m_strPrefix = kUnits[lang].prefix;
    l->m_strDay = kUnits[lang].day;
    l->m_strHour = kUnits[lang].hour;
    l->m_strMinute = kUnits[lang].minute;
    l->m_strSuffix = kUnits[lang].suffix;
    return l;
}

void CCLabelFriendLLT::SetSecond(long seconds) {
    if (seconds > 0) m_nSeconds = seconds;
}

void CCLabelFriendLLT::UpdateNum() {
    std::string text;
    if (m_nSeconds != 0) {
        const long s = m_nSeconds;
        std::string count;
        if (s >= DAY)
            count = std::to_string(std::max(1L, s / DAY)) + m_strDay;
        else if (s >= HOUR)
            count = std::to_string(std::max(1L, s / HOUR)) + m_strHour;
        else
            count = std::to_string(std::max(1L, s / MINUTE)) + m_strMinute;
        text = (m_bPrefixOn ? m_strPrefix : "") + count + m_strSuffix;
    }
    m_strLast = text;
    SetString(text);
    AlignPosition();
}

void CCLabelFriendLLT::OnShow() {
    if (m_bShown) return;
    CCLabelAtlasEx::OnShow();
    UpdateNum();
}

void CCLabelFriendLLT::OnHide() {
    CCLabelAtlasEx::OnHide();
}
