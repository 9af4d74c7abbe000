// Actions and the action manager. Interval actions run for an exact duration of stepped time and end in
// their final state; instant actions complete on their first step.
#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Object.h"

namespace engine {

class Node;

class Action : public Object {
public:
    static constexpr int kInvalidTag = -1;

    virtual void startWithTarget(Node* target) { m_target = target; }
    virtual void stop() { m_target = nullptr; }
    virtual bool isDone() const { return true; }
    virtual void step(float dt) {}
    virtual void update(float t) {}  // t from 0 to 1

    Node* getTarget() const { return m_target; }
    Node* getOriginalTarget() const { return m_originalTarget; }
    void setOriginalTarget(Node* t) { m_originalTarget = t; }
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }

protected:
    Node* m_target = nullptr;
    Node* m_originalTarget = nullptr;
    int m_tag = kInvalidTag;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return m_duration; }
    void setDuration(float d) { m_duration = d; }
    virtual FiniteTimeAction* reverse() const {
        return nullptr;
    }  // autoreleased, or null when not reversible

protected:
    float m_duration = 0;
};

class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float d);
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    double getElapsed() const { return m_elapsed; }

protected:
    double m_elapsed = 0;
};

class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return m_done; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

protected:
    bool m_done = false;
};

// Runs every target's actions once per frame (first among the scheduler's updates).
class ActionManager : public Object {
public:
    ~ActionManager() override;
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t numberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    size_t targetCount() const { return m_targets.size(); }

    void update(float dt);

private:
    struct Entry {
        Action* action;
        bool removed = false;
    };
    struct Element {
        Node* target;
        std::vector<Entry> actions;
        bool paused = false;
        bool dead = false;
    };
    void releaseElement(Element& e);
    void purgeSoon();
    void purge();

    std::unordered_map<const Node*, std::shared_ptr<Element>> m_targets;
    std::vector<std::shared_ptr<Element>> m_order;  // targets in order of their first action
    bool m_inUpdate = false;
    bool m_needsPurge = false;
    size_t m_removalsSincePurge = 0;  // some entry was removed since the last purge
};

}  // namespace engine
