/*
 * Steps a picture-digit clock toward a target second; SetTargetSecond must come first, because
 * FixedUpdate returns at once while the done flag holds its initial true.
 */
#include "CCTimeMode.h"

#include <algorithm>

#include "NumberRoll.h"
#include "foundation/StringUtil.h"

CCTimeMode* CCTimeMode::create(const std::string& atlas, const std::string& prefix, const std::string& key,
                               CCGameLayer* layer, CCTransform* parent, CCMenuAnime* mark) {
    auto* t = new CCTimeMode();
    t->InitTime(atlas, prefix, key, layer, parent, mark);
    return t;
}

void CCTimeMode::SetTargetSecond(int target) {
    m_nTargetSecond = target;
    m_nStep = number_roll::StepFor(target, m_nSeconds);
    m_bDone = false;
    m_nRollClock = millisecondNow();
}

void CCTimeMode::FixedUpdate(long stepMs) {
    if (m_bDone) return;
    const int now = millisecondNow();
    // The wait must exceed stepMs: with 50, a gap of exactly 50 ms does nothing and leaves the
    // clock start unchanged, so the gap keeps growing.
    if (MillisecondsBetween(m_nRollClock, now) <= stepMs) return;
    if (m_nSeconds == m_nTargetSecond)
        m_bDone = true;
    else
        SetSecond(std::min(m_nSeconds + m_nStep, m_nTargetSecond));
    m_nRollClock = now;
}
