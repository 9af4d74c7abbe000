/*
 * Supplies the offer filter and the pick handler to the shared picker base, and runs a warning box
 * beside it. A pick either opens that box and stays here, or hands the general to the strengthen
 * screen and switches to it. The box sees touches before the picker does and is closed on leaving.
 */
#include "menu/generals/CCGeneralStrengthenMenu.h"

#include "menu/MenuManger.h"
#include "menu/generals/CCStrengthenMenu.h"
#include "model/GameInfo.h"
#include "model/SGameUserInfo.h"
#include "model/SUserGeneralInfo.h"

CCGeneralStrengthenMenu::CCGeneralStrengthenMenu()
    : CCTrainingPickerMenu(kMenuId, CCStrengthenMenu::kMenuId, "GeneralStrengthen"), m_warnings(this) {}

CCGeneralStrengthenMenu* CCGeneralStrengthenMenu::create(MenuManger* manager) {
    auto* menu = new CCGeneralStrengthenMenu();
    menu->InitPicker(manager, "MainBag", "TitleChooseUpgrade.png");
    menu->InitPaper("CCGeneralStrengthenMenu_Paper");
    return menu;
}

void CCGeneralStrengthenMenu::FixedUpdate() {
    CCTrainingPickerMenu::FixedUpdate();
    m_warnings.FixedUpdate();
}

void CCGeneralStrengthenMenu::OnMoveOut() {
    m_warnings.Close();
    CCTrainingPickerMenu::OnMoveOut();
}

void CCGeneralStrengthenMenu::OnEnded(void* sender, std::string targetId) {
    if (m_warnings.OnEnded(sender)) return;
    CCTrainingPickerMenu::OnEnded(sender, targetId);
}

bool CCGeneralStrengthenMenu::IsOffered(const SUserGeneralInfo& general) const {
    return general.m_nType == 1;
}

// A level equal to the player's is accepted: with the player at 20, a general at 20 passes and one
// at 21 gets the box. The target is set before the switch, so the strengthen screen already has it
// when entered.
void CCGeneralStrengthenMenu::OnPick(SUserGeneralInfo* general) {
    if (static_cast<double>(general->m_nLevel) > GameInfo::s_gameInfo.m_userInfo.m_dLevel) {
        m_warnings.Show("MainPanelTitleCantFrameStrengthen", "SpecializationWarning_0124");
        return;
    }
    if (auto* strengthen = MenuOf<CCStrengthenMenu>(CCStrengthenMenu::kMenuId))
        strengthen->SetSelectedGeneralInfo(general);
    ChangeToMenu(CCStrengthenMenu::kMenuId);
}
