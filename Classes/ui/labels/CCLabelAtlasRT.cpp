/*
 * Counts a remaining time down in milliseconds and shows it as one rounded-up unit. SetSecond
 * starts the count, each FixedUpdate takes off the time since the last tick, and doEnd empties the
 * text and stops.
 */
#include "CCLabelAtlasRT.h"

#include <climits>

#include "foundation/StringUtil.h"

namespace {
const STimeUnitTexts::Row kUnits[] = {{"./", ">", ":;", "<=", ""}, {",-./", "<", ":", ";", ""}};
constexpr int kMsPerSecond = 1000;
// Rounds up for counts of zero or more: 3601 over 3600 gives 2.
int CeilDiv(int a, int b) {
    return (a + b - 1) / b;
}
}  // namespace

CCLabelAtlasRT* CCLabelAtlasRT::create(const SLabelAtlasInfo& info, CCGameLayer* layer) {
    auto* l = new CCLabelAtlasRT();
    l->Init(info, layer);
    l->m_units = STimeUnitTexts::ForLanguage(kUnits);
    return l;
}

void CCLabelAtlasRT::SetSecond(long seconds) {
    if (seconds <= 0) return;
    const long long ms = static_cast<long long>(seconds) * kMsPerSecond;
    // The limit is about 24.8 days, so any longer time starts there and shows as 25 days.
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
    // The comparison is strict: exactly 86400 seconds shows as 24 hours, 86401 as 2 days.
    if (s > DAY) {
        text = m_units.Text(CeilDiv(s, DAY), m_units.m_strDay);
    } else if (s > HOUR) {
        text = m_units.Text(CeilDiv(s, HOUR), m_units.m_strHour);
    } else {
        const int n = CeilDiv(s, MINUTE);
        // Under one second left gives 0 whole seconds, which ends the count here.
        if (n == 0) {
            doEnd();
            return;
        }
        text = m_units.Text(n, m_units.m_strMinute);
    }
    if (text == m_strLast) return;
    m_strLast = text;
    SetAlignedString(text);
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
