/*
 * Joins the layer's touch set when created and forwards each touch to the target, or drops it
 * while no target is set.
 */
#include "menu/buttons/CCCopyEmptyButton.h"

#include "ui/CCGameLayer.h"

CCCopyEmptyButton* CCCopyEmptyButton::create(CCGameLayer* layer) {
    auto* area = new CCCopyEmptyButton();
    area->m_pLayer = layer;
    if (layer) layer->AddTouchTransform(area);
    area->OnHide();
    return area;
}

CCCopyEmptyButton::~CCCopyEmptyButton() {
    // The layer may be gone before this area, so it is used only if still live.
    if (CCGameLayer::IsLive(m_pLayer)) m_pLayer->DelTouchTransform(this);
}

// Size and position are copied once; call again after the target moves. Null stops the forwarding
// and leaves the area where it is.
void CCCopyEmptyButton::SetCopyTarget(CCTransform* target) {
    m_pCopyTarget = target;
    if (!target) return;
    SetOriginalSize(target->GetOrginalSize());
    SetPosition(target->GetRenderPositionX(), target->GetRenderPositionY());
}

void CCCopyEmptyButton::TouchBegan(engine::Touch* touch, void* param) {
    if (m_pCopyTarget) m_pCopyTarget->TouchBegan(touch, param);
}

void CCCopyEmptyButton::TouchMoved(engine::Touch* touch, void* param) {
    if (m_pCopyTarget) m_pCopyTarget->TouchMoved(touch, param);
}

void CCCopyEmptyButton::TouchEnded(engine::Touch* touch, void* param) {
    if (m_pCopyTarget) m_pCopyTarget->TouchEnded(touch, param);
}
