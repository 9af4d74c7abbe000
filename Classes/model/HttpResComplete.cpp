/*
 * Keeps a retained target alive until its callback has run or the wait is dropped.
 */
#include "HttpResComplete.h"

#include "engine/Node.h"

HttpResComplete::HttpResComplete(engine::Object* target, SEL_HttpResCallback callback)
    : m_pTarget(target), m_callback(callback) {
    if (m_pTarget) m_pTarget->retain();
}

HttpResComplete::~HttpResComplete() {
    Drop();
}

HttpResComplete* HttpResComplete::Create(engine::Object* target, SEL_HttpResCallback callback) {
    auto* c = new HttpResComplete(target, callback);
    c->autorelease();
    return c;
}

void HttpResComplete::Complete(engine::Object* result) {
    if (!m_pTarget) return;
    engine::Object* target = m_pTarget;
    m_pTarget = nullptr;  // a callback that asks again for the same picture gets a fresh waiter
    if (m_callback) (target->*m_callback)(nullptr, result);
    // Gives back the constructor's reference after the callback, so the target cannot be freed in
    // the middle of its own call through losing this reference.
    target->release();
}

void HttpResComplete::Drop() {
    engine::SafeRelease(m_pTarget);
}
