/*
 * Adds a roll toward a target time to the minutes:seconds label. The roll starts from the seconds
 * held now, and each tick that yields a new time is shown through SetSecond, which also updates
 * the start for the next tick.
 */
#include "CCLabelAtlasTM.h"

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
    m_roll.Start(target, m_nSeconds);
}

void CCLabelAtlasTM::FixedUpdate(long stepMs) {
    int next = 0;
    if (m_roll.Tick(stepMs, m_nSeconds, next)) SetSecond(next);
}
