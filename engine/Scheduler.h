// Per-frame updates by priority and timed selectors. Changes made during a tick are safe: new entries run
// from the next tick, removed ones never run again, and removal is completed after the tick.
#pragma once
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Object.h"

namespace engine {

class Scheduler : public Object {
public:
    static constexpr int kPriorityActionManager = INT_MIN;
    static constexpr int kPriorityMovieClock = INT_MIN + 1;  // right after the actions, before game updates
    static constexpr unsigned kRepeatForever = UINT_MAX - 1;

    using UpdateFn = std::function<void(float)>;

    // One per-frame update per target; a second call changes nothing.
    void scheduleUpdate(const void* target, int priority, bool paused, UpdateFn fn);
    void unscheduleUpdate(const void* target);
    bool hasUpdate(const void* target) const;

    // A keyed selector: first run after `delay` (or `interval` when delay is 0), then every `interval`
    // seconds (every tick when 0), `repeat` extra times (kRepeatForever: endless). Rescheduling a key
    // changes its interval.
    void schedule(const void* target, const std::string& key, UpdateFn fn, float interval,
                  unsigned repeat = kRepeatForever, float delay = 0, bool paused = false);
    void scheduleOnce(const void* target, const std::string& key, UpdateFn fn, float delay,
                      bool paused = false);
    void unschedule(const void* target, const std::string& key);
    bool isScheduled(const void* target, const std::string& key) const;
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    void setTimeScale(float scale) { m_timeScale = scale; }
    float getTimeScale() const { return m_timeScale; }

    void update(float dt);

private:
    struct UpdateEntry {
        const void* target;
        int priority;
        UpdateFn fn;
        bool paused;
        bool dead = false;
    };
    struct Timer {
        const void* target;
        std::string key;
        UpdateFn fn;
        float interval;
        unsigned repeat;
        float delay;
        bool paused;
        double elapsed = 0;
        unsigned timesExecuted = 0;
        bool useDelay;
        bool dead = false;
    };
    void tickTimer(Timer& t, float dt);
    void purge();

    std::vector<std::shared_ptr<UpdateEntry>> m_updates;  // sorted by priority, ties in arrival order
    std::vector<std::shared_ptr<Timer>> m_timers;
    float m_timeScale = 1.0f;
    bool m_inTick = false;
};

}  // namespace engine
