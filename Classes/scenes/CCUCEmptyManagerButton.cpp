/*
 * Passes the release of a touch on to the manager given in OnInit, but only while the token taken
 * there shows that manager still alive.
 */
#include "CCUCEmptyManagerButton.h"

#include "UserCreateManager.h"

CCUCEmptyManagerButton* CCUCEmptyManagerButton::create(CCGameLayer* layer, const engine::Size& size) {
    auto* area = new CCUCEmptyManagerButton();
    area->Init(layer, size);
    return area;
}

void CCUCEmptyManagerButton::OnInit(UserCreateManager* manager) {
    m_pManager = manager;
    m_managerToken = live_object::TokenOf(manager);
}

void CCUCEmptyManagerButton::OnEnded() {
    if (live_object::IsAlive(m_pManager, m_managerToken)) m_pManager->OnEnded(this);
}
