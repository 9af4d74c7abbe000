/*
 * Offers the generals that pass IsOffered() and hands the picked one to the rebirth screen, on top
 * of the shared training picker.
 */
#include "menu/generals/CCRebirthGeneralChooseMenu.h"

#include "menu/MenuManger.h"
#include "menu/generals/CCGeneralRebirthMenu.h"
#include "model/SUserGeneralInfo.h"

CCRebirthGeneralChooseMenu::CCRebirthGeneralChooseMenu()
    : CCTrainingPickerMenu(kMenuId, CCGeneralRebirthMenu::kMenuId, "RebirthGeneralChooseMenu") {}

CCRebirthGeneralChooseMenu* CCRebirthGeneralChooseMenu::create(MenuManger* manager) {
    auto* menu = new CCRebirthGeneralChooseMenu();
    menu->InitPicker(manager, "MainBag", "TitleChooseRebirth.png");
    menu->InitPaper("CCRebirthGeneralChooseMenu_Paper");
    return menu;
}

// Both the recipe and its target must exist; the recipe is tested first because the target is read
// through it.
bool CCRebirthGeneralChooseMenu::IsOffered(const SUserGeneralInfo& general) const {
    return general.m_pEvolve && general.m_pEvolve->m_pTarget;
}

void CCRebirthGeneralChooseMenu::OnPick(SUserGeneralInfo* general) {
    // The general is handed over before the change, so the rebirth screen already has it when it
    // opens.
    if (auto* rebirth = MenuOf<CCGeneralRebirthMenu>(CCGeneralRebirthMenu::kMenuId))
        rebirth->setEvoGeneralInfo(general);
    ChangeToMenu(CCGeneralRebirthMenu::kMenuId);
}
