/*
 * Wraps a sprite in a node that stores how much of it to show, and supplies an action that changes
 * that amount over time. The action writes through setPercentage, so its values are limited too.
 */
#include "engine/ProgressTimer.h"

#include <algorithm>

#include "engine/Sprite.h"

namespace engine {

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    if (!sprite) return nullptr;
    auto* timer = new ProgressTimer();
    timer->init();
    timer->m_sprite = sprite;
    timer->setContentSize(sprite->getContentSize());
    // Puts the sprite's lower left corner on the timer's origin, so both cover the same area.
    sprite->setAnchorPoint(Point(0, 0));
    timer->addChild(sprite);
    timer->autorelease();
    return timer;
}

void ProgressTimer::setPercentage(float percent) {
    // NaN counts as empty.
    m_percent = percent >= 0 ? std::min(percent, 100.0f) : 0.0f;
}

ProgressFromTo* ProgressFromTo::create(float duration, float from, float to) {
    auto* action = new ProgressFromTo();
    action->initWithDuration(duration);
    action->m_from = from;
    action->m_to = to;
    action->autorelease();
    return action;
}

void ProgressFromTo::update(float t) {
    // A target that is not a progress timer is ignored. From 20 to 80, t = 0.25 gives 35.
    if (auto* timer = dynamic_cast<ProgressTimer*>(m_target))
        timer->setPercentage(m_from + (m_to - m_from) * t);
}

}  // namespace engine
