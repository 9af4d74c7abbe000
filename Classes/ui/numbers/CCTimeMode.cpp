/*
 * Rolls the displayed seconds up to a target: SetTargetSecond fixes the step from the seconds held
 * at that moment, and FixedUpdate(long) passes on to SetSecond whatever value the roll yields.
 */
#include "CCTimeMode.h"

CCTimeMode* CCTimeMode::create(const std::string& atlas, const std::string& prefix, const std::string& key,
                               CCGameLayer* layer, CCTransform* parent, CCMenuAnime* mark) {
    auto* t = new CCTimeMode();
    t->InitTime(atlas, prefix, key, layer, parent, mark);
    return t;
}

void CCTimeMode::SetTargetSecond(int target) {
    m_roll.Start(target, m_nSeconds);
}

void CCTimeMode::FixedUpdate(long stepMs) {
    int next = 0;
    if (m_roll.Tick(stepMs, m_nSeconds, next)) SetSecond(next);
}
