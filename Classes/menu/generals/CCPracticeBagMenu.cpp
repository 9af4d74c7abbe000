/*
 * Offers the generals that pass IsOffered() and hands the picked one to the practice screen, on
 * top of the shared training picker.
 */
#include "menu/generals/CCPracticeBagMenu.h"

#include "menu/MenuManger.h"
#include "menu/generals/CCPracticeMenu.h"
#include "model/SUserGeneralInfo.h"

CCPracticeBagMenu::CCPracticeBagMenu()
    : CCTrainingPickerMenu(kMenuId, CCPracticeMenu::kMenuId, "CCPracticeBagMenu") {}

CCPracticeBagMenu* CCPracticeBagMenu::create(MenuManger* manager) {
    auto* menu = new CCPracticeBagMenu();
    menu->InitPicker(manager, "MainSmelt", "MainPracticeBagTitle.png");
    menu->InitPaper("CCPracticeBagMenu_Paper");
    return menu;
}

// A skill id of "0" counts as having no skill.
bool CCPracticeBagMenu::IsOffered(const SUserGeneralInfo& general) const {
    return general.m_nType == 1 && !general.m_strSkillId.empty() && general.m_strSkillId != "0";
}

void CCPracticeBagMenu::OnPick(SUserGeneralInfo* general) {
    // Set before the menu changes, because the practice screen fills itself from this general on
    // move-in.
    if (auto* practice = MenuOf<CCPracticeMenu>(CCPracticeMenu::kMenuId))
        practice->SetSelectedGeneralInfo(general);
    ChangeToMenu(CCPracticeMenu::kMenuId);
}
