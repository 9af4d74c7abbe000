/*
 * Turns the end of a touch into OnRelease, a virtual step that by default hides the bound query
 * and does nothing while none is bound.
 */
#include "battle/hud/boxes/CCConnectQueryButton.h"

#include "battle/hud/boxes/CCConnectQuery.h"

CCConnectQueryButton* CCConnectQueryButton::create(const std::string& atlas, const std::string& frame,
                                                   CCGameLayer* layer) {
    auto* button = new CCConnectQueryButton();
    button->Init(atlas, frame, layer, true);
    return button;
}

void CCConnectQueryButton::TouchEnded(engine::Touch*, void*) {
    OnRelease();
}

void CCConnectQueryButton::OnRelease() {
    if (m_pQuery) m_pQuery->OnHide();
}
