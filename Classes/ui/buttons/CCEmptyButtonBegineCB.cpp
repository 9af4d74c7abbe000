/*
 * Passes the start and the end of a press to two stored functions, which are set apart from the
 * click function of the base class.
 */
#include "CCEmptyButtonBegineCB.h"

CCEmptyButtonBegineCB* CCEmptyButtonBegineCB::create(CCGameLayer* layer, const engine::Size& size) {
    auto* b = new CCEmptyButtonBegineCB();
    b->Init(layer, size);
    b->m_bShown = true;
    return b;
}

void CCEmptyButtonBegineCB::OnBegin() {
    if (m_pSecondTarget && m_fnBegin) m_fnBegin(this);
}

void CCEmptyButtonBegineCB::OnOtherEnded() {
    if (m_pSecondTarget && m_fnOtherEnded) m_fnOtherEnded(this);
}
