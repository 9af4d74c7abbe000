/*
 * Splits a number of seconds into two digit widgets, minutes and seconds, and counts it down on
 * wall time. InitTime builds both halves, Begin stamps the clock, and repeated FixedUpdate calls
 * take off one second whenever the current interval has passed, until zero stops the count.
 */
#include "CCTimeNumberMode.h"

#include "CCNumberManger.h"
#include "foundation/StringUtil.h"
#include "ui/pictures/CCMenuAnime.h"

namespace {
constexpr int kDigits = 2;
constexpr int kMaxMinutes = 99;
constexpr int kSecondsPerMinute = 60;
}  // namespace

CCTimeNumberMode* CCTimeNumberMode::create(const std::string& atlas, const std::string& prefix,
                                           const std::string& key, CCGameLayer* layer, CCTransform* parent,
                                           CCMenuAnime* mark) {
    auto* t = new CCTimeNumberMode();
    t->InitTime(atlas, prefix, key, layer, parent, mark);
    return t;
}

bool CCTimeNumberMode::InitTime(const std::string& atlas, const std::string& prefix, const std::string& key,
                                CCGameLayer* layer, CCTransform* parent, CCMenuAnime* mark) {
    m_pLeft =
        CCNumberManger::create(atlas, prefix, key + "Left", layer, parent, kDigits, kAlignLeftEnd, false);
    m_pRight =
        CCNumberManger::create(atlas, prefix, key + "Right", layer, parent, kDigits, kAlignLeftEnd, true);
    // A mark that the parent refuses is deleted here, so the caller's pointer is dead afterwards.
    // With no parent the mark is kept without being attached.
    if (mark && parent && !parent->AddChildTransform(key + "Mark", mark)) {
        delete mark;
        mark = nullptr;
    }
    m_pMark = mark;
    m_nAlignment = kAlignLeftEnd;
    return true;
}

void CCTimeNumberMode::SetSecond(int seconds) {
    if (seconds < 0) seconds = 0;
    m_nSeconds = seconds;
    const int minutes = seconds / kSecondsPerMinute;
    // Only the minutes are capped: 6005 seconds is 100 minutes and 5 seconds, and shows as 99 and
    // 5.
    SetValue(minutes > kMaxMinutes ? kMaxMinutes : minutes, seconds % kSecondsPerMinute);
}

void CCTimeNumberMode::Begin() {
    m_bCounting = true;
    m_nInterval = kIntervalMs;
    m_nLastTick = millisecondNow();
}

void CCTimeNumberMode::FixedUpdate() {
    if (!m_bCounting) return;
    const int now = millisecondNow();
    const int passed = MillisecondsBetween(m_nLastTick, now);
    if (passed < m_nInterval) return;
    // One call takes off a single second, however long the gap was.
    SetSecond(m_nSeconds - 1);
    // The lateness of this tick is taken off the next one (never below an immediate tick).
    const int next = kIntervalMs - (passed - m_nInterval);
    // A tick after 1300 ms with an interval of 1000 leaves 700 for the next one; after 2500 ms the
    // result is -500, which is held at 0.
    m_nInterval = next < 0 ? 0 : next;
    m_nLastTick = now;
    if (m_nSeconds == 0) m_bCounting = false;
}
