/*
 * Keeps two handler lists sorted by priority and walks them for each batch of touches. Targeted
 * handlers get touches one at a time and remember those they claimed at Began, so later phases
 * reach only the claimants. What they leave goes to the standard handlers as one batch. Each walk
 * uses a copy of the list, whose shared handlers carry a removed flag, so callbacks may change the
 * lists.
 */
#include "engine/Touch.h"

#include <algorithm>

namespace engine {

void TouchDispatcher::insertSorted(std::vector<std::shared_ptr<Handler>>& list, std::shared_ptr<Handler> h) {
    // Lower numbers come first, and equal ones keep the order they were added: a new 0 put into 0,
    // 0, 5 lands at index 2.
    auto pos = std::upper_bound(list.begin(), list.end(), h->priority,
                                [](int p, const std::shared_ptr<Handler>& e) { return p < e->priority; });
    list.insert(pos, std::move(h));
}

void TouchDispatcher::addStandardDelegate(TouchDelegate* d, int priority) {
    // A delegate is held once across both lists, so adding it again changes neither its priority
    // nor its kind; remove it first.
    if (!d || hasDelegate(d)) return;
    insertSorted(m_standard, std::make_shared<Handler>(Handler{d, priority, false, false, false, {}}));
}

void TouchDispatcher::addTargetedDelegate(TouchDelegate* d, int priority, bool swallows) {
    if (!d || hasDelegate(d)) return;
    insertSorted(m_targeted, std::make_shared<Handler>(Handler{d, priority, true, swallows, false, {}}));
}

void TouchDispatcher::removeDelegate(TouchDelegate* d) {
    for (auto* list : {&m_targeted, &m_standard}) {
        // A dispatch under way walks its own copy, which the erase below does not touch; the flag
        // is what stops further calls to this delegate.
        for (auto& h : *list)
            if (h->delegate == d) h->removed = true;
        list->erase(
            std::remove_if(list->begin(), list->end(), [d](const auto& h) { return h->delegate == d; }),
            list->end());
    }
}

void TouchDispatcher::removeAllDelegates() {
    for (auto* list : {&m_targeted, &m_standard}) {
        for (auto& h : *list) h->removed = true;
        list->clear();
    }
}

bool TouchDispatcher::hasDelegate(const TouchDelegate* d) const {
    for (const auto* list : {&m_targeted, &m_standard})
        for (const auto& h : *list)
            if (h->delegate == d) return true;
    return false;
}

void TouchDispatcher::dispatch(Phase phase, const TouchSet& touches) {
    if (!m_dispatch || touches.empty()) return;
    TouchSet left = touches;
    const auto targeted = m_targeted;  // the handlers keep their state alive if removed meanwhile
    for (const auto& h : targeted) {
        if (left.empty()) break;
        for (auto it = left.begin(); it != left.end();) {
            // Tested before each touch, because the callback for the previous one may have removed
            // this handler.
            if (h->removed) break;
            Touch* t = *it;
            bool claimed = false;
            if (phase == Phase::Began) {
                claimed = h->delegate->onTouchBegan(t);
                if (claimed && !h->removed) h->claimed.insert(t);
            } else if (h->claimed.count(t)) {
                claimed = true;
                if (phase == Phase::Moved) {
                    h->delegate->onTouchMoved(t);
                } else {
                    h->claimed.erase(t);
                    if (phase == Phase::Ended)
                        h->delegate->onTouchEnded(t);
                    else
                        h->delegate->onTouchCancelled(t);
                }
            }
            // Only a claim by a swallowing handler takes the touch away: from A and B, swallowing
            // A leaves B for the handlers that follow.
            if (claimed && h->swallows)
                it = left.erase(it);
            else
                ++it;
        }
    }
    if (left.empty()) return;
    // Copied after the targeted pass, so a standard delegate added there still gets this batch,
    // while one added during the loop below waits for the next.
    const auto standard = m_standard;
    for (const auto& h : standard) {
        if (h->removed) continue;
        switch (phase) {
            case Phase::Began:
                h->delegate->onTouchesBegan(left);
                break;
            case Phase::Moved:
                h->delegate->onTouchesMoved(left);
                break;
            case Phase::Ended:
                h->delegate->onTouchesEnded(left);
                break;
            case Phase::Cancelled:
                h->delegate->onTouchesCancelled(left);
                break;
        }
    }
}

}  // namespace engine
