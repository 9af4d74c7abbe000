// Actions and the action manager. Interval actions run for an exact duration of stepped time and end in
// their final state; instant actions complete on their first step.
#pragma once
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

// Runs every target's actions once per frame (first among the scheduler's updates). Targets sit in one
// array in order of their first action, each with its actions in order of arrival; the frame's walk goes
// down that array. An action removed while the walk runs is released after it, so no step needs to hold a
// reference to the action it runs.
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
    size_t targetCount() const { return m_index.size(); }

    void update(float dt);

private:
    // A target's actions in order of arrival. Most targets run a few: those sit inside the element, so the
    // walk finds them without another fetch; longer lists move to the heap as a whole.
    class ActionList {
    public:
        static constexpr size_t kInline = 4;
        size_t size() const { return m_size; }
        bool empty() const { return m_size == 0; }
        Action** begin() { return m_size <= kInline ? m_inline : m_spill.data(); }
        Action** end() { return begin() + m_size; }
        Action* const* begin() const { return m_size <= kInline ? m_inline : m_spill.data(); }
        Action* const* end() const { return begin() + m_size; }
        Action*& operator[](size_t i) { return begin()[i]; }
        void push_back(Action* action);
        void removeNulls();
        void clear() {
            m_size = 0;
            m_spill.clear();
        }

    private:
        Action* m_inline[kInline] = {};
        std::vector<Action*> m_spill;  // every action, when there are more than kInline
        size_t m_size = 0;
    };
    struct Element {
        Node* target = nullptr;
        ActionList actions;  // null where an action was removed, until the purge
        bool paused = false;
        bool dead = false;   // the target's actions all went; the slot waits for closeUp
        bool holes = false;  // some action is null
    };
    Element* find(const Node* target);
    const Element* find(const Node* target) const;
    void drop(Element& e, size_t index);  // removes one action
    void kill(Element& e);                // removes all of them
    void releaseOrDefer(Action* action);
    void purgeSoon();
    void purge();    // compacts the elements that lost actions
    void closeUp();  // drops dead elements from the array; only between walks, as it moves elements

    std::vector<Element> m_elements;
    std::unordered_map<const Node*, size_t> m_index;  // live target to its element
    std::vector<size_t> m_holed;                      // elements with holes since the last purge
    std::vector<Action*> m_released;                  // removed during the walk, released after it
    size_t m_dead = 0;                                // dead elements in the array
    bool m_inUpdate = false;
};

}  // namespace engine
