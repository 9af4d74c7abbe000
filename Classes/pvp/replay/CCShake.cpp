/*
 * Shakes a node by placing it afresh from one stored start point on each update, so the offsets
 * never add up, and the jumps widen as the progress grows.
 */
#include "pvp/replay/CCShake.h"

#include "engine/Node.h"
#include "foundation/QvoMath.h"

namespace {
constexpr double kDrawRange = 2147483648.0;  // the generator's draws are 31 bits
}

CCShake* CCShake::create(float duration, float strengthX, float strengthY) {
    auto* shake = new CCShake();
    shake->initWithDuration(duration);
    shake->m_strengthX = strengthX;
    shake->m_strengthY = strengthY;
    shake->autorelease();
    return shake;
}

float CCShake::Draw() {
    // A draw of 0 gives -1 and a draw of 1073741824 gives 0.
    return static_cast<float>(random_seam::Draw() / kDrawRange * 2.0 - 1.0);
}

void CCShake::startWithTarget(engine::Node* target) {
    engine::ActionInterval::startWithTarget(target);
    if (target) m_start = target->getPosition();
}

void CCShake::update(float t) {
    if (!m_target) return;
    const float dx = Draw() * m_strengthX * t;
    const float dy = Draw() * m_strengthY * t;
    m_target->setPosition(m_start.x + dx, m_start.y + dy);
}

void CCShake::stop() {
    // The place is restored while m_target is still set, before the base class ends the action.
    if (m_target) m_target->setPosition(m_start);
    engine::ActionInterval::stop();
}
