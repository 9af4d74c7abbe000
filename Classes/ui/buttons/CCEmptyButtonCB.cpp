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
    if (m_fnLong) m_fnLong(this);
    m_bLongFired = true;
}

void CCEmptyButtonCB::OnShow() {
    if (m_bShown) return;
    SetLocalPosY(GetLocalPositionY() - kHideOffset);
    m_bShown = true;
}

void CCEmptyButtonCB::OnHide() {
    if (!m_bShown) return;
    SetLocalPosY(GetLocalPositionY() + kHideOffset);
    m_bShown = false;
}
