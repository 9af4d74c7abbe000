#include "engine/Action.h"

#include <algorithm>

#include "engine/Node.h"

namespace engine {

namespace {
// Float steps of 1/60 do not add up to round durations exactly; this keeps "0.5 s" at 30 frames.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

bool ActionInterval::initWithDuration(float d) {
    m_duration = d;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_elapsed = 0;
}

bool ActionInterval::isDone() const {
    return m_elapsed + kTimeEpsilon >= m_duration;
}

void ActionInterval::step(float dt) {
    m_elapsed += dt;
    float t = 1.0f;
    if (m_duration > 0 && m_elapsed + kTimeEpsilon < m_duration)
        t = static_cast<float>(std::max(0.0, std::min(1.0, m_elapsed / m_duration)));
    update(t);
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(float dt) {
    m_done = true;
    update(1);
}

ActionManager::~ActionManager() {
    removeAllActions();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    auto it = m_targets.find(target);
    std::shared_ptr<Element> element;
    if (it == m_targets.end() || it->second->dead) {
        element = std::make_shared<Element>();
        element->target = target;
        element->paused = paused;
        m_targets[target] = element;
        m_order.push_back(element);
    } else {
        element = it->second;
    }
    action->retain();
    element->actions.push_back(Entry{action});
    action->setOriginalTarget(target);
    action->startWithTarget(target);
}

void ActionManager::releaseElement(Element& e) {
    for (auto& entry : e.actions) {
        if (!entry.removed) {
            entry.removed = true;
            m_needsPurge = true;
            entry.action->release();
        }
    }
    e.dead = true;
    m_needsPurge = true;
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (auto& el : m_order) {
        if (el->dead) continue;
        for (auto& entry : el->actions) {
            if (entry.action == action && !entry.removed) {
                entry.removed = true;
                m_needsPurge = true;
                action->release();
                purgeSoon();
                return;
            }
        }
    }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    auto it = m_targets.find(target);
    if (it == m_targets.end()) return;
    for (auto& entry : it->second->actions) {
        if (!entry.removed && entry.action->getTag() == tag) {
            entry.removed = true;
            m_needsPurge = true;
            entry.action->release();
            break;
        }
    }
    purgeSoon();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    auto it = m_targets.find(target);
    if (it == m_targets.end()) return;
    std::shared_ptr<Element> el = it->second;
    m_targets.erase(it);
    releaseElement(*el);
    purgeSoon();
}

void ActionManager::removeAllActions() {
    for (auto& el : m_order) releaseElement(*el);
    m_targets.clear();
    purgeSoon();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto it = m_targets.find(target);
    if (it == m_targets.end()) return nullptr;
    for (const auto& entry : it->second->actions)
        if (!entry.removed && entry.action->getTag() == tag) return entry.action;
    return nullptr;
}

size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    auto it = m_targets.find(target);
    if (it == m_targets.end()) return 0;
    return std::count_if(it->second->actions.begin(), it->second->actions.end(),
                         [](const Entry& e) { return !e.removed; });
}

void ActionManager::pauseTarget(const Node* target) {
    auto it = m_targets.find(target);
    if (it != m_targets.end()) it->second->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    auto it = m_targets.find(target);
    if (it != m_targets.end()) it->second->paused = false;
}

void ActionManager::update(float dt) {
    m_inUpdate = true;
    // Nothing leaves m_order before the purge at the end, so an index walk is safe; targets that get their
    // first action during this walk are appended and start next frame.
    const size_t targets = m_order.size();
    for (size_t t = 0; t < targets; ++t) {
        Element* el = m_order[t].get();
        if (el->dead || el->paused) continue;
        // Index loop: a step may add actions to this target (they run from the next frame) or remove some.
        const size_t count = el->actions.size();
        for (size_t i = 0; i < count && !el->dead; ++i) {
            Entry& entry = el->actions[i];
            if (entry.removed) continue;
            Action* action = entry.action;
            action->retain();  // the step may stop the action or delete its target
            action->step(dt);
            if (!el->dead && !el->actions[i].removed && action->isDone()) {
                el->actions[i].removed = true;
                m_needsPurge = true;
                action->stop();
                action->release();
            }
            action->release();
        }
    }
    m_inUpdate = false;
    if (m_needsPurge) purge();
}

void ActionManager::purgeSoon() {
    // Removing the actions of many targets one by one must not rescan every target each time: the scan waits
    // for the end of the frame's update, or until removals outnumber half the targets.
    if (!m_inUpdate && ++m_removalsSincePurge > m_order.size() / 2) purge();
}

void ActionManager::purge() {
    m_removalsSincePurge = 0;
    m_needsPurge = false;
    for (auto& el : m_order) {
        el->actions.erase(
            std::remove_if(el->actions.begin(), el->actions.end(), [](const Entry& e) { return e.removed; }),
            el->actions.end());
        if (el->actions.empty() && !el->dead) {
            auto it = m_targets.find(el->target);
            if (it != m_targets.end() && it->second == el) m_targets.erase(it);
            el->dead = true;
        }
    }
    m_order.erase(std::remove_if(m_order.begin(), m_order.end(), [](const auto& e) { return e->dead; }),
                  m_order.end());
}

}  // namespace engine
