/*
 * Builds a row button through the shared button factory and, when a touch ends, lets the owner's
 * menu select the row and then asks the manager to change the screen. SetManager has to come
 * first, since without a living manager a touch does nothing.
 */
#include "menu/CCPaperStageButton.h"

#include "menu/CCGameMenu.h"
#include "menu/MenuButtonCreate.h"
#include "menu/MenuManger.h"

CCPaperStageButton* CCPaperStageButton::create(const std::string& atlas, const std::string& frames,
                                               CCGameLayer* layer) {
    CCPaperStageButton* row = menu_button::Create<CCPaperStageButton>(atlas, frames, layer);
    if (row) {
        row->m_strOwnerId.clear();
        row->m_strTargetId.clear();
    }
    return row;
}

void CCPaperStageButton::SetManager(MenuManger* manager) {
    m_pManager = manager;
    m_managerToken = manager ? manager->GetLiveToken() : CCLiveObject::Token();
}

void CCPaperStageButton::OnEnded() {
    if (!m_pManager || m_managerToken.expired()) return;
    MenuManger* manager = m_pManager;
    const CCLiveObject::Token alive = m_managerToken;
    // OnSelect may remove this row or even the manager, so after that call only these local copies
    // are read.
    const std::string owner = m_strOwnerId, target = m_strTargetId;
    const bool change = m_bChange;
    if (CCGameMenu* menu = manager->GetGameMenu(owner)) menu->OnSelect(this);
    if (change && !alive.expired()) manager->SetCurMenuId(manager->OnChangeMenu(owner, target));
}
