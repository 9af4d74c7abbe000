/*
 * Turns elapsed time into progress for timed and one-shot actions, and steps them per target node
 * from one frame update. A target with actions has a slot in m_elements, found through m_index,
 * and the manager holds one reference for each listed action. While update walks the slots,
 * removals only null entries or mark slots dead, and their releases are put off, so positions and
 * the stepping action stay valid. After the walk, update makes those releases, then purge compacts
 * the lists and closeUp takes out dead slots.
 */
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

// The end is judged with the same epsilon as in isDone, so the step that finishes an action also
// passes exactly 1 to update. With a duration of 0.5, an elapsed 0.25 gives 0.5, and 0.52 gives 1
// instead of 1.04. A zero duration gives 1 on the first step.
void ActionInterval::step(float dt) {
    m_elapsed += dt;
    float t = 1.0f;
    if (m_duration > 0 && m_elapsed + kTimeEpsilon < m_duration)
        t = static_cast<float>(std::max(0.0, std::min(1.0, m_elapsed / m_duration)));
    update(t);
}

// Clearing the flag here lets a finished action be started again.
void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(float dt) {
    m_done = true;
    update(1);
}

// The first kInline entries live in m_inline. The next one copies them to m_spill, which then
// holds the whole list, not just the overflow.
void ActionManager::ActionList::push_back(Action* action) {
    if (m_size < kInline) {
        m_inline[m_size++] = action;
        return;
    }
    if (m_size == kInline) m_spill.assign(m_inline, m_inline + kInline);
    m_spill.push_back(action);
    ++m_size;
}

void ActionManager::ActionList::removeNulls() {
    Action** first = begin();
    const size_t kept = static_cast<size_t>(std::remove(first, first + m_size, nullptr) - first);
    if (m_size > kInline) {
        m_spill.resize(kept);
        // A list this short must go back to m_inline, because push_back tells from m_size alone
        // where the entries are.
        if (kept <= kInline) {
            std::copy(m_spill.begin(), m_spill.end(), m_inline);
            m_spill.clear();
        }
    }
    m_size = kept;
}

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Element* ActionManager::find(const Node* target) {
    const auto it = m_index.find(target);
    return it == m_index.end() ? nullptr : &m_elements[it->second];
}

const ActionManager::Element* ActionManager::find(const Node* target) const {
    const auto it = m_index.find(target);
    return it == m_index.end() ? nullptr : &m_elements[it->second];
}

// The paused argument counts only when the target gets a new slot; a target that already has one
// keeps its state.
void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    Element* element = find(target);
    if (!element) {
        m_index[target] = m_elements.size();
        m_elements.emplace_back();
        element = &m_elements.back();
        element->target = target;
        element->paused = paused;
    }
    action->retain();
    element->actions.push_back(action);
    action->setOriginalTarget(target);
    // Starting comes last: if it adds an action for another target, m_elements may reallocate and
    // leave element dangling.
    action->startWithTarget(target);
}

// An action may remove itself during its own step, and an immediate release could destroy it while
// that step still runs.
void ActionManager::releaseOrDefer(Action* action) {
    if (m_inUpdate)
        m_released.push_back(action);
    else
        action->release();
}

// The holes flag puts a slot into m_holed once, however many actions it loses. The position comes
// from the address, so e must be an element of m_elements.
void ActionManager::drop(Element& e, size_t index) {
    Action* action = e.actions[index];
    e.actions[index] = nullptr;
    if (!e.holes) {
        e.holes = true;
        m_holed.push_back(static_cast<size_t>(&e - m_elements.data()));
    }
    releaseOrDefer(action);
}

// The index entry goes at once, so an action added to this target later gets a fresh slot, even
// within the same update.
void ActionManager::kill(Element& e) {
    m_index.erase(e.target);
    e.dead = true;
    ++m_dead;
    ActionList actions = std::move(e.actions);  // a release below may reach this manager again
    e.actions.clear();
    for (Action* action : actions)
        if (action) releaseOrDefer(action);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // Where the action was started first, then everywhere (it may run on another target as well).
    auto removeFrom = [this, action](Element& e) {
        if (e.dead) return false;
        for (size_t i = 0; i < e.actions.size(); ++i) {
            if (e.actions[i] == action) {
                drop(e, i);
                purgeSoon();
                return true;
            }
        }
        return false;
    };
    Element* first = find(action->getOriginalTarget());
    if (first && removeFrom(*first)) return;
    for (Element& e : m_elements)
        if (&e != first && removeFrom(e)) return;
}

// Removes only the first match in the list; later actions with the same tag keep running.
void ActionManager::removeActionByTag(int tag, const Node* target) {
    Element* e = find(target);
    if (!e) return;
    for (size_t i = 0; i < e->actions.size(); ++i) {
        if (e->actions[i] && e->actions[i]->getTag() == tag) {
            drop(*e, i);
            break;
        }
    }
    purgeSoon();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    if (Element* e = find(target)) {
        kill(*e);
        purgeSoon();
    }
}

void ActionManager::removeAllActions() {
    for (size_t i = 0; i < m_elements.size(); ++i)
        if (!m_elements[i].dead) kill(m_elements[i]);
    purgeSoon();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Element* e = find(target);
    if (!e) return nullptr;
    for (Action* action : e->actions)
        if (action && action->getTag() == tag) return action;
    return nullptr;
}

size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    const Element* e = find(target);
    if (!e) return 0;
    return static_cast<size_t>(
        std::count_if(e->actions.begin(), e->actions.end(), [](const Action* a) { return a != nullptr; }));
}

// Does nothing for a target without a slot. If an action pauses its own target during update, the
// target's remaining actions are still stepped in that frame, as the flag is read once per target.
void ActionManager::pauseTarget(const Node* target) {
    if (Element* e = find(target)) e->paused = true;
}

void ActionManager::resumeTarget(const Node* target) {
    if (Element* e = find(target)) e->paused = false;
}

void ActionManager::update(float dt) {
    m_inUpdate = true;
    // Index walks, re-reading the element after every step: a step may give other targets their first
    // action (they are appended and start next frame), add actions to this target (the same) or remove any.
    const size_t targets = m_elements.size();
    for (size_t t = 0; t < targets; ++t) {
        if (m_elements[t].dead || m_elements[t].paused) continue;
        const size_t count = m_elements[t].actions.size();
        for (size_t i = 0; i < count; ++i) {
            Action* action = m_elements[t].actions[i];
            if (!action) continue;
            action->step(dt);
            Element& e = m_elements[t];
            if (e.dead) break;
            // If the step removed the action, its reference already went to m_released, and
            // releasing it here too would drop it twice.
            if (e.actions[i] == action && action->isDone()) {
                e.actions[i] = nullptr;
                if (!e.holes) {
                    e.holes = true;
                    m_holed.push_back(t);
                }
                action->stop();
                action->release();
            }
        }
    }
    m_inUpdate = false;
    std::vector<Action*> released;
    released.swap(m_released);
    for (Action* action : released) action->release();
    // purge must precede closeUp, because m_holed stores positions that closeUp changes.
    purge();
    closeUp();
}

void ActionManager::purgeSoon() {
    if (!m_inUpdate) purge();
}

void ActionManager::purge() {
    // Only the elements that lost actions are compacted; a target left without any is dead.
    for (size_t t : m_holed) {
        if (t >= m_elements.size()) continue;
        Element& e = m_elements[t];
        e.holes = false;
        if (e.dead) continue;
        e.actions.removeNulls();
        // The list is empty here, so kill releases nothing and m_holed cannot change under the
        // loop.
        if (e.actions.empty()) kill(e);
    }
    m_holed.clear();
}

// Of 5 slots, 2 dead ones are left alone (4 < 5), but 3 trigger the move. With slots 1, 2 and 4
// dead, slot 3 moves to 1 and its m_index entry follows; live targets keep their order.
void ActionManager::closeUp() {
    // Once dead slots are half of the array it closes up, so that the walk stays short and a purge costs
    // only what changed.
    if (m_dead == 0 || m_dead * 2 < m_elements.size()) return;
    size_t out = 0;
    for (size_t t = 0; t < m_elements.size(); ++t) {
        if (m_elements[t].dead) continue;
        if (out != t) {
            m_elements[out] = std::move(m_elements[t]);
            m_index[m_elements[out].target] = out;
        }
        ++out;
    }
    m_elements.resize(out);
    m_dead = 0;
}

}  // namespace engine
