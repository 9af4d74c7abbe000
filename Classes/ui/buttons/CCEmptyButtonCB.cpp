/*
 * Passes clicks and long presses of an invisible area to stored functions.
 */
#include "CCEmptyButtonCB.h"

CCEmptyButtonCB* CCEmptyButtonCB::create(CCGameLayer* layer, const engine::Size& size) {
    auto* b = new CCEmptyButtonCB();
    b->Init(layer, size);
    b->m_bShown = true;
    return b;
}

void CCEmptyButtonCB::OnEnded() {
    if (m_bTouchable && m_pTarget && m_fnRelease) m_fnRelease(this);
}

void CCEmptyButtonCB::OnLongEnded() {
    // The long-press function may delete this area; the copied flag outlives it and guards the
    // base call.
    const std::shared_ptr<bool> alive = m_alive;
    if (m_fnLong) m_fnLong(this);
    if (*alive) CCTransformButton::OnLongEnded();
}

void CCEmptyButtonCB::OnShow() {
    ShiftShownY(true, m_bShown);
}

void CCEmptyButtonCB::OnHide() {
    ShiftShownY(false, m_bShown);
}
