/*
 * Keeps a list of observers, each with a target, a name and a handler, and calls the handlers
 * whose name matches a post, in the order they were added. A post walks a copy of the list that
 * shares its entries, so removal sets the removed flag before erasing: a post already running then
 * skips that observer.
 */
#include "engine/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::getInstance() {
    // Allocated and not deleted, so destructors that run at program exit can still use it.
    static NotificationCenter* center = new NotificationCenter();
    return *center;
}

// A second registration for the same target and name is ignored and the first handler stays.
void NotificationCenter::addObserver(const void* target, const std::string& name, Handler handler) {
    for (const auto& o : m_observers)
        if (o->target == target && o->name == name) return;
    m_observers.push_back(std::make_shared<Observer>(Observer{target, name, std::move(handler)}));
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
    for (auto& o : m_observers)
        if (o->target == target && o->name == name) o->removed = true;
    m_observers.erase(
        std::remove_if(m_observers.begin(), m_observers.end(), [](const auto& o) { return o->removed; }),
        m_observers.end());
}

void NotificationCenter::removeAllObservers(const void* target) {
    for (auto& o : m_observers)
        if (o->target == target) o->removed = true;
    m_observers.erase(
        std::remove_if(m_observers.begin(), m_observers.end(), [](const auto& o) { return o->removed; }),
        m_observers.end());
}

void NotificationCenter::postNotification(const std::string& name, Object* object) {
    // An observer added by a handler is missing from this copy and first hears a later post.
    const auto observers = m_observers;
    for (const auto& o : observers)
        if (!o->removed && o->name == name) o->handler(object);
}

size_t NotificationCenter::observerCount(const std::string& name) const {
    return std::count_if(m_observers.begin(), m_observers.end(),
                         [&](const auto& o) { return o->name == name; });
}

void NotificationCenter::reset() {
    for (auto& o : m_observers) o->removed = true;
    m_observers.clear();
}

}  // namespace engine
