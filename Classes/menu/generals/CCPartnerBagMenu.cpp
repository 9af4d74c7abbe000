/*
 * Picks a general for the partner slot that the partner menu has selected. A touch opens the
 * choose card and stores the bag id, and the card's select hands that id to the partner menu,
 * which checks and sends it. A long touch opens the view card and leaves the stored choice as it
 * was.
 */
#include "menu/generals/CCPartnerBagMenu.h"

#include "engine/Log.h"
#include "menu/MenuManger.h"
#include "menu/generals/CCPartnerMenu.h"
#include "menu/popups/CCGeneralInfoPopup.h"
#include "menu/popups/CCGeneralTeamPopup.h"
#include "model/GameInfo.h"

CCPartnerBagMenu* CCPartnerBagMenu::create(MenuManger* manager) {
    auto* menu = new CCPartnerBagMenu();
    menu->InitMenu(manager);
    return menu;
}

void CCPartnerBagMenu::InitMenu(MenuManger* manager) {
    const SLook look = {"CCPartnerBagMenu_Title",        "",
                        "MainChooseLittleGaysTitle.png", 0,
                        "CCPartnerBagMenu_return",       "FrameConfirmSave.png",
                        CCPartnerMenu::kMenuId,          "CCPartnerBagMenu_Sort"};
    InitPicker(manager, look, CCGeneralTeamPopup::create(this, true, true, true, false, false, false),
               CCGeneralInfoPopup::create(this, false, false, false, false, false, false));
}

CCPartnerMenu* CCPartnerBagMenu::Partners() const {
    return m_pMenuManger ? dynamic_cast<CCPartnerMenu*>(m_pMenuManger->GetGameMenu(CCPartnerMenu::kMenuId))
                         : nullptr;
}

// Counts the generals in use, so the number follows the model each time it is asked for.
size_t CCPartnerBagMenu::LeftOut() const {
    return GameInfo::s_gameInfo.m_userInfo.GetUseGenerals().size();
}

void CCPartnerBagMenu::OnTouchGeneral(unsigned int bagId) {
    // The id is stored only if the card opened, so a failed touch can't replace the earlier
    // choice.
    if (OpenCard(m_pChooseBox, bagId)) m_unChosen = bagId;
}

void CCPartnerBagMenu::OnLongTouchGeneral(unsigned int bagId) {
    engine::log("CCPartnerBagMenu::OnLongEnded");
    OpenCard(m_pViewBox, bagId);
}

void CCPartnerBagMenu::OnChoose() {
    if (m_unChosen == 0) return;
    if (m_pChooseBox && m_pChooseBox->IsShown()) m_pChooseBox->OnHide();
    const unsigned int chosen = m_unChosen;
    // Zeroed before the menu changes, so a second select finds 0 and returns instead of sending
    // the same general twice.
    m_unChosen = 0;
    // The partner menu is entered (and reset to page 1) before the request leaves.
    ChangeToMenu(CCPartnerMenu::kMenuId);
    if (CCPartnerMenu* partners = Partners()) partners->ChangeGeneral(chosen);
}
