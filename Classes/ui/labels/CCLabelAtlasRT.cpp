#include "CCLabelAtlasRT.h"

#include <climits>

#include "foundation/StringUtil.h"
#include "foundation/CCLanguageInfo.h"

namespace {
struct Units {
    const char *prefix, *day, *hour, *minute;
};
const Units kUnits[] = {{"./", ">", ":;", "<="}, {",-./", "<", ":", ";"}};
constexpr int kMsPerSecond = 1000;
int CeilDiv(int a, int b) {
    return (a + b - 1) / b;
}
}  // namespace

CCLabelAtlasRT* CCLabelAtlasRT::create(const SLabelAtlasInfo& info, CCGameLayer* layer) {
    auto* l = new CCLabelAtlasRT();
    l->Init(info, layer);
    const int lang = CCLanguageInfo::s_languageInfo.m_nLanguage == 1 ? 1 : 0;
    l->m_strPrefix = kUnits[lang].prefix;
    l->m_strDay = kUnits[lang].day;
    l->m_strHour = kUnits[lang].hour;
    l->m_strMinute = kUnits[lang].minute;
    return l;
}

void CCLabelAtlasRT::SetSecond(long seconds) {
    if (seconds <= 0) return;
    const long long ms = static_cast<long long>(seconds) * kMsPerSecond;
    m_nRemainingMs = ms > INT32_MAX ? INT32_MAX : static_cast<int32_t>(ms);
    m_bCounting = true;
}

void CCLabelAtlasRT::FixedUpdate() {
    if (!m_bCounting) return;
    const int now = millisecondNow();
    if (m_bHasTick) m_nRemainingMs -= MillisecondsBetween(m_nLastTick, now);
    m_nLastTick = now;
    m_bHasTick = true;
    if (m_nRemainingMs < 1)
        doEnd();
    else
        UpdateNum();
}

void CCLabelAtlasRT::UpdateNum() {
    const int s = m_nRemainingMs / kMsPerSecond;
    std::string text;
    if (s > DAY) {
        text = m_strPrefix + std::to_string(CeilDiv(s, DAY)) + m_strDay;
    } else if (s > HOUR) {
        text = m_strPrefix + std::to_string(CeilDiv(s, HOUR)) + m_strHour;
    } else {
        const int n = CeilDiv(s, MINUTE);
        if (n == 0) {
            doEnd();
            return;
        }
        text = m_strPrefix + std::to_string(n) + m_strMinute;
    }
    if (text == m_strLast) return;
    m_strLast = text;
    SetString(text);
    AlignPosition();
}

void CCLabelAtlasRT::doEnd() {
    m_nRemainingMs = 0;
    m_nLastTick = 0;
    m_bHasTick = false;
    m_strLast.clear();
    SetString("");
    m_bCounting = false;
}

void CCLabelAtlasRT::OnShow() {
    if (m_bShown) return;
    CCLabelAtlasEx::OnShow();
    FixedUpdate();
}

void CCLabelAtlasRT::OnHide() {
    CCLabelAtlasEx::OnHide();
}
