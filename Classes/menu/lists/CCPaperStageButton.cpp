#include "menu/lists/CCPaperStageButton.h"

#include "menu/CCGameMenu.h"
#include "menu/buttons/MenuButtonCreate.h"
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
    const std::string owner = m_strOwnerId, target = m_strTargetId;
    bool change = m_bChange;
    if (CCGameMenu* menu = manager->GetGameMenu(owner)) {
        menu->OnSelect(this);
        if (alive.expired()) return;
        // The selection may set the change flag (the other menu's entries do). A row its menu no longer
        // holds may be gone, so its flag is read only while the menu still lists it.
        if (menu->Find(this)) change = m_bChange;
    }
    if (change) manager->SetCurMenuId(manager->OnChangeMenu(owner, target));
}
