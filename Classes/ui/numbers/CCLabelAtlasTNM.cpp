/*
 * Shows seconds as minutes and seconds, and counts them down by real elapsed time. SetSecond sets
 * the start, Begin turns it into milliseconds and starts the count, and each FixedUpdate subtracts
 * the time since the last one until 0 is shown.
 */
#include "CCLabelAtlasTNM.h"

#include "foundation/StringUtil.h"

namespace {
constexpr int kSecondsPerMinute = 60;
constexpr int kMsPerSecond = 1000;
}  // namespace

CCLabelAtlasTNM* CCLabelAtlasTNM::create(const SLabelAtlasInfo& info, const std::string& separator,
                                         CCGameLayer* layer) {
    auto* l = new CCLabelAtlasTNM();
    if (!l->InitTNM(info, separator, layer)) {
        delete l;
        return nullptr;
    }
    return l;
}

bool CCLabelAtlasTNM::InitTNM(const SLabelAtlasInfo& info, const std::string& separator, CCGameLayer* layer) {
    if (!InitNDM(info, separator, layer, kDigits)) return false;
    SetShowZero(false, true);
    return true;
}

void CCLabelAtlasTNM::SetSecond(int seconds) {
    if (seconds < 0) seconds = 0;
    m_nSeconds = seconds;
    int minutes = seconds / kSecondsPerMinute;
    // Only the minutes are capped, while m_nSeconds keeps the full time: 6005 seconds are 100
    // minutes and 5 seconds, shown as 99 and 5.
    if (minutes > kMaxMinutes) minutes = kMaxMinutes;
    SetValue(minutes, seconds % kSecondsPerMinute);
}

void CCLabelAtlasTNM::Begin() {
    m_bCounting = true;
    m_nLastTick = millisecondNow();
    // Widened before multiplying, as an int would overflow above 2147483 seconds.
    m_nRemainingMs = static_cast<int64_t>(m_nSeconds) * kMsPerSecond;
}

void CCLabelAtlasTNM::FixedUpdate() {
    if (!m_bCounting) return;
    const int now = millisecondNow();
    m_nRemainingMs -= MillisecondsBetween(m_nLastTick, now);
    if (m_nRemainingMs < 0) m_nRemainingMs = 0;
    m_nLastTick = now;
    // Rounded down: 5000 ms less 16 ms leaves 4984, which shows 4. The fraction stays in
    // m_nRemainingMs, so uneven frames do not add up to an error.
    const int shown = static_cast<int>(m_nRemainingMs / kMsPerSecond);
    if (shown != m_nSeconds) SetSecond(shown);
    if (shown == 0) m_bCounting = false;
}
