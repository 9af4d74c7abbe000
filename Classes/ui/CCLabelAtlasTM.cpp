/*
 * Rolls a minutes:seconds label up to a target: SetTargetSecond arms the roll, and repeated
 * FixedUpdate calls move it one step at a time.
 */
#include "CCLabelAtlasTM.h"

#include <algorithm>

#include "foundation/StringUtil.h"

CCLabelAtlasTM* CCLabelAtlasTM::create(const SLabelAtlasInfo& info, const std::string& separator,
                                       CCGameLayer* layer) {
    auto* l = new CCLabelAtlasTM();
    if (!l->InitTNM(info, separator, layer)) {
        delete l;
        return nullptr;
    }
    return l;
}

void CCLabelAtlasTM::SetTargetSecond(int target) {
    m_nTargetSecond = target;
    m_nStep = number_roll::StepFor(target, m_nSeconds);
    m_bDone = false;
    m_nRollClock = millisecondNow();
}

void CCLabelAtlasTM::FixedUpdate(long stepMs) {
    if (m_bDone) return;
    const int now = millisecondNow();
    if (MillisecondsBetween(m_nRollClock, now) <= stepMs) return;
    // Done is set one pass after the target is reached: from 0 to 10 with step 4 the passes give
    // 4, 8, 10, then done.
    if (m_nSeconds == m_nTargetSecond)
        m_bDone = true;
    else
        SetSecond(std::min(m_nSeconds + m_nStep, m_nTargetSecond));
    m_nRollClock = now;
}
