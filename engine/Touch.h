// Touches and their dispatch: targeted delegates (by priority, may claim and swallow a touch) first,
// then standard delegates (all touches left). Delegates may be added or removed during a dispatch.
#pragma once
#include <memory>
#include <set>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

class Touch {
public:
    Touch(int id, const Point& location)
        : m_id(id), m_location(location), m_previous(location), m_start(location) {}
    int getID() const { return m_id; }
    const Point& getLocation() const { return m_location; }  // GL coordinates in design units
    const Point& getPreviousLocation() const { return m_previous; }
    const Point& getStartLocation() const { return m_start; }
    void moveTo(const Point& p) {
        m_previous = m_location;
        m_location = p;
    }

private:
    int m_id;
    Point m_location, m_previous, m_start;
};

using TouchSet = std::vector<Touch*>;

class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;
    // Standard delegate.
    virtual void onTouchesBegan(const TouchSet& touches) {}
    virtual void onTouchesMoved(const TouchSet& touches) {}
    virtual void onTouchesEnded(const TouchSet& touches) {}
    virtual void onTouchesCancelled(const TouchSet& touches) {}
    // Targeted delegate: answer true to claim the touch.
    virtual bool onTouchBegan(Touch* touch) { return false; }
    virtual void onTouchMoved(Touch* touch) {}
    virtual void onTouchEnded(Touch* touch) {}
    virtual void onTouchCancelled(Touch* touch) {}
};

class TouchDispatcher {
public:
    void addStandardDelegate(TouchDelegate* d, int priority);
    void addTargetedDelegate(TouchDelegate* d, int priority, bool swallows);
    void removeDelegate(TouchDelegate* d);
    void removeAllDelegates();
    bool hasDelegate(const TouchDelegate* d) const;
    void setDispatchEvents(bool on) { m_dispatch = on; }

    enum class Phase { Began, Moved, Ended, Cancelled };
    void dispatch(Phase phase, const TouchSet& touches);

private:
    struct Handler {
        TouchDelegate* delegate;
        int priority;
        bool targeted;
        bool swallows;
        bool removed = false;
        std::set<Touch*> claimed;
    };
    void insertSorted(std::vector<std::shared_ptr<Handler>>& list, std::shared_ptr<Handler> h);

    std::vector<std::shared_ptr<Handler>> m_targeted;
    std::vector<std::shared_ptr<Handler>> m_standard;
    bool m_dispatch = true;
};

}  // namespace engine
