/*
 * Passes the start, the moves and the end of one hold to callbacks that may be unset. The held
 * flag pairs the calls, so a second start or a stray end is dropped. The touch-set flag pairs the
 * layer's add with its removal in the same way.
 */
#include "menu/buttons/CCEmptyScrollbarCB.h"

#include "ui/CCGameLayer.h"

CCEmptyScrollbarCB* CCEmptyScrollbarCB::create(CCGameLayer* layer, const engine::Size& size) {
    auto* area = new CCEmptyScrollbarCB();
    area->m_pLayer = layer;
    area->SetOriginalSize(size);
    return area;
}

CCEmptyScrollbarCB::~CCEmptyScrollbarCB() {
    OnHide();
}

void CCEmptyScrollbarCB::TouchBegan(engine::Touch* touch, void* param) {
    if (m_bHeld) return;
    m_bHeld = true;
    if (m_began) m_began(touch, param);
}

void CCEmptyScrollbarCB::TouchMoved(engine::Touch* touch, void* param) {
    if (m_bHeld && m_moved) m_moved(touch, param);
}

void CCEmptyScrollbarCB::TouchEnded(engine::Touch* touch, void* param) {
    if (!m_bHeld) return;
    m_bHeld = false;
    if (m_ended) m_ended(touch, param);
}

void CCEmptyScrollbarCB::OnShow() {
    if (m_bInTouchSet || !CCGameLayer::IsLive(m_pLayer)) return;
    m_pLayer->AddTouchTransform(this);
    m_bInTouchSet = true;
}

void CCEmptyScrollbarCB::OnHide() {
    if (!m_bInTouchSet) return;
    // A layer that is gone gets no call, yet the flag is cleared.
    if (CCGameLayer::IsLive(m_pLayer)) m_pLayer->DelTouchTransform(this);
    m_bInTouchSet = false;
}
