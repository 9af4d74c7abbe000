/*
 * Holds one target id and up to two receivers, each with a live token, and on a click calls the
 * owner first and the manager second.
 */
#include "menu/buttons/CCEmptyChangeMenuButton.h"

#include "engine/Log.h"
#include "menu/CCGameMenu.h"
#include "menu/MenuManger.h"

CCEmptyChangeMenuButton* CCEmptyChangeMenuButton::create(CCGameLayer* layer, const engine::Size& size) {
    auto* area = new CCEmptyChangeMenuButton();
    area->Init(layer, size);
    area->m_bShown = true;
    return area;
}

void CCEmptyChangeMenuButton::OnInit(CCGameMenu* menu, const std::string& id) {
    m_pOwner = menu;
    m_ownerToken = menu ? menu->GetLiveToken() : CCLiveObject::Token();
    m_strTargetId = id;
}

// Both overloads write the same id, so when both are called the later id goes to both receivers.
void CCEmptyChangeMenuButton::OnInit(MenuManger* manager, const std::string& id) {
    m_pManager = manager;
    m_managerToken = manager ? manager->GetLiveToken() : CCLiveObject::Token();
    m_strTargetId = id;
}

void CCEmptyChangeMenuButton::OnEnded() {
    engine::log("-------------------CCEmptyChangeMenuButton::OnEnded");
    // Copied to locals because the owner's handler may delete this button; after that call no
    // member is read.
    const std::string target = m_strTargetId;
    MenuManger* manager = m_pManager;
    const CCLiveObject::Token managerToken = m_managerToken;
    if (m_pOwner && !m_ownerToken.expired()) m_pOwner->OnEnded(this, target);
    if (manager && !managerToken.expired()) manager->OnButtonClick(target);
}
