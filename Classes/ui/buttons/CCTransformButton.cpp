/*
 * Tracks one press from begin to end or cancel and tells a click from a long press. The long-press
 * timer is an action on the layer, started at touch begin and stopped by a move, a release or a
 * cancel. Handlers may delete the button, so a copy of the shared alive flag is checked before
 * members are used again.
 */
#include "CCTransformButton.h"

#include "engine/Actions.h"
#include "ui/CCGameLayer.h"
#include "ui/WidgetMotion.h"

CCTransformButton* CCTransformButton::create(CCGameLayer* layer, const engine::Size& size) {
    auto* b = new CCTransformButton();
    b->Init(layer, size);
    return b;
}

CCTransformButton::~CCTransformButton() {
    *m_alive = false;
    // The timer's callback holds a bare pointer to this button, so it must not outlive it on the
    // layer.
    EndLongEnded();
    if (CCGameLayer::IsLive(m_pLayer)) m_pLayer->DelTouchTransform(this);
}

void CCTransformButton::Init(CCGameLayer* layer, const engine::Size& size) {
    if (layer) layer->AddTouchTransform(this);
    m_pLayer = layer;
    SetOriginalSize(size);
}

void CCTransformButton::TouchBegan(engine::Touch*, void*) {
    m_bMoved = false;
    m_bPressed = true;
    const std::shared_ptr<bool> alive = m_alive;
    OnBegin();
    if (!*alive) return;
    // Stops a timer left from an earlier press, so that only one runs.
    EndLongEnded();
    if (CCGameLayer::IsLive(m_pLayer)) {
        engine::Action* timer =
            engine::Sequence::createWith(engine::DelayTime::create(kLongPressSeconds),
                                         engine::CallFunc::create([this] { OnLongEnded(); }));
        m_pLayer->runAction(timer);
        widget_motion::Hold(m_pLongPress, timer);
    }
}

void CCTransformButton::OnLongEnded() {
    const std::shared_ptr<bool> alive = m_alive;
    LongEnded();
    // Makes the coming release end the press without a click.
    if (*alive) m_bLongFired = true;
}

void CCTransformButton::EndLongEnded() {
    if (!m_pLongPress) return;
    if (CCGameLayer::IsLive(m_pLayer)) m_pLayer->stopAction(m_pLongPress);
    widget_motion::Clear(m_pLongPress);
}

void CCTransformButton::TouchMoved(engine::Touch*, void*) {
    if (!m_bPressed) return;
    OnTouchMove();
    EndLongEnded();
    // A move stops only the timer: a release inside after 0.2 s still clicks.
    m_bMoved = true;
}

void CCTransformButton::TouchEnded(engine::Touch* touch, void*) {
    if (!m_bPressed) return;
    EndLongEnded();
    // Decided before the flags are reset, and the flags are reset before the handlers run, because
    // OnEnded may delete the button.
    const bool click = !m_bLongFired && ContainsTouchLocation(touch);
    m_bPressed = m_bLongFired = m_bMoved = false;
    const std::shared_ptr<bool> alive = m_alive;
    if (click) OnEnded();
    if (*alive) OnOtherEnded();
}

void CCTransformButton::TouchCancelled(engine::Touch*, void*) {
    if (!m_bPressed) return;
    EndLongEnded();
    m_bPressed = m_bLongFired = m_bMoved = false;
    OnOtherEnded();
}
