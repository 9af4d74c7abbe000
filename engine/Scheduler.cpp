/*
 * Keeps per-frame callbacks and keyed timers for targets and runs them from update, the per-frame
 * ones first. A target is only a pointer to compare and is never dereferenced. Removal just sets a
 * dead flag; purge then erases the flagged entries, at once outside a tick or else when the
 * outermost update ends. Since update walks copies of the lists, a callback may schedule, pause or
 * remove entries while it runs.
 */
#include "engine/Scheduler.h"

#include <algorithm>

namespace engine {

namespace {
// Slack in seconds for float rounding: three ticks of 0.1f add up to slightly less than 0.3f, and
// without it a 0.3 timer would wait for a fourth tick.
constexpr double kTimeEpsilon = 1e-6;
}

void Scheduler::scheduleUpdate(const void* target, int priority, bool paused, UpdateFn fn) {
    // Dead entries do not count here, so a target unscheduled during a tick can be scheduled again
    // before the purge.
    if (hasUpdate(target)) return;
    auto entry = std::make_shared<UpdateEntry>(UpdateEntry{target, priority, std::move(fn), paused});
    // upper_bound lands behind equal priorities: adding 0 to -1, 0, 5 inserts between 0 and 5.
    auto pos = std::upper_bound(m_updates.begin(), m_updates.end(), priority,
                                [](int p, const std::shared_ptr<UpdateEntry>& e) { return p < e->priority; });
    m_updates.insert(pos, entry);
}

void Scheduler::unscheduleUpdate(const void* target) {
    for (auto& e : m_updates)
        if (e->target == target) e->dead = true;
    if (!m_inTick) purge();
}

bool Scheduler::hasUpdate(const void* target) const {
    for (const auto& e : m_updates)
        if (e->target == target && !e->dead) return true;
    return false;
}

void Scheduler::schedule(const void* target, const std::string& key, UpdateFn fn, float interval,
                         unsigned repeat, float delay, bool paused) {
    for (auto& t : m_timers) {
        if (t->target == target && t->key == key && !t->dead) {
            // The new callback, repeat count, delay and pause flag are dropped, and the time
            // already elapsed is kept.
            t->interval = interval;
            return;
        }
    }
    auto timer = std::make_shared<Timer>(
        Timer{target, key, std::move(fn), interval, repeat, delay, paused, 0, 0, delay > 0});
    m_timers.push_back(timer);
}

void Scheduler::scheduleOnce(const void* target, const std::string& key, UpdateFn fn, float delay,
                             bool paused) {
    schedule(target, key, std::move(fn), 0, 0, delay, paused);
}

void Scheduler::unschedule(const void* target, const std::string& key) {
    for (auto& t : m_timers)
        if (t->target == target && t->key == key) t->dead = true;
    if (!m_inTick) purge();
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
    for (const auto& t : m_timers)
        if (t->target == target && t->key == key && !t->dead) return true;
    return false;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (auto& e : m_updates)
        if (e->target == target) e->dead = true;
    for (auto& t : m_timers)
        if (t->target == target) t->dead = true;
    if (!m_inTick) purge();
}

void Scheduler::unscheduleAll() {
    for (auto& e : m_updates) e->dead = true;
    for (auto& t : m_timers) t->dead = true;
    if (!m_inTick) purge();
}

void Scheduler::pauseTarget(const void* target) {
    for (auto& e : m_updates)
        if (e->target == target) e->paused = true;
    for (auto& t : m_timers)
        if (t->target == target) t->paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    for (auto& e : m_updates)
        if (e->target == target) e->paused = false;
    for (auto& t : m_timers)
        if (t->target == target) t->paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    // The first live entry answers for the whole target; timers are asked only when it has no live
    // update.
    for (const auto& e : m_updates)
        if (e->target == target && !e->dead) return e->paused;
    for (const auto& t : m_timers)
        if (t->target == target && !t->dead) return t->paused;
    return false;
}

void Scheduler::tickTimer(Timer& t, float dt) {
    t.elapsed += dt;
    if (t.useDelay) {
        if (t.elapsed + kTimeEpsilon < t.delay) return;
        // The overshoot counts towards the first interval: a delay of 1 reached at 1.2 leaves 0.2
        // elapsed.
        t.elapsed -= t.delay;
        t.useDelay = false;
    } else if (t.interval > 0) {
        if (t.elapsed + kTimeEpsilon < t.interval) return;
        t.elapsed -= t.interval;
    } else {
        t.elapsed = 0;
    }
    // timesExecuted still holds the earlier runs only, so repeat 0 ends with the first run and
    // repeat 2 with the third.
    const bool last = t.repeat != kRepeatForever && t.timesExecuted >= t.repeat;
    ++t.timesExecuted;
    if (last) t.dead = true;  // marked first, so that the call may schedule the same key again
    t.fn(dt);                 // the tick's snapshot keeps the timer alive even if the call unschedules it
}

void Scheduler::update(float dt) {
    // A callback may call update again; only the outermost call clears the flag and purges.
    const bool outer = !m_inTick;
    m_inTick = true;
    dt *= m_timeScale;
    const auto updates = m_updates;
    for (const auto& e : updates) {
        if (e->dead || e->paused) continue;
        e->fn(dt);  // the snapshot keeps the entry alive even if the call unschedules it
    }
    const auto timers = m_timers;
    for (const auto& t : timers) {
        if (t->dead || t->paused) continue;
        tickTimer(*t, dt);
    }
    if (outer) {
        m_inTick = false;
        purge();
    }
}

void Scheduler::purge() {
    m_updates.erase(std::remove_if(m_updates.begin(), m_updates.end(), [](const auto& e) { return e->dead; }),
                    m_updates.end());
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(), [](const auto& t) { return t->dead; }),
                   m_timers.end());
}

}  // namespace engine
