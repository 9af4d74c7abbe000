/*
 * Turns a release into a menu switch through a manager it does not own. OnInit has to bind the
 * manager first; before that, or once its token has expired, a release does nothing.
 */
#include "menu/buttons/CCMenuMainButton.h"

#include "menu/buttons/MenuButtonCreate.h"
#include "menu/MenuManger.h"

CCMenuMainButton* CCMenuMainButton::create(const std::string& atlas, const std::string& frames,
                                           CCGameLayer* layer) {
    return menu_button::Create<CCMenuMainButton>(atlas, frames, layer);
}

void CCMenuMainButton::OnInit(MenuManger* manager, const std::string& id, bool direct) {
    m_pManager = manager;
    m_managerToken = manager ? manager->GetLiveToken() : CCLiveObject::Token();
    SetTargetId(id);
    m_bDirectChange = direct;
}

void CCMenuMainButton::OnEnded() {
    if (!m_pManager || m_managerToken.expired()) return;
    if (m_bDirectChange) {
        // What OnChangeMenu returns, not the target itself, becomes the current id.
        m_pManager->SetCurMenuId(m_pManager->OnChangeMenu(m_pManager->GetCurMenuId(), GetTargetId()));
    } else {
        m_pManager->OnButtonClick(GetTargetId());
    }
}
