/*
 * Tells the owner menu of a release and then has it change to the target.
 */
#include "menu/buttons/CCMenuTopButton.h"

#include "menu/CCGameMenu.h"
#include "menu/buttons/MenuButtonCreate.h"

CCMenuTopButton* CCMenuTopButton::create(const std::string& atlas, const std::string& frames,
                                         CCGameLayer* layer) {
    return menu_button::Create<CCMenuTopButton>(atlas, frames, layer);
}

void CCMenuTopButton::OnInit(CCGameMenu* menu, const std::string& targetId, bool) {
    CCMenuClickButton::OnInit(menu, targetId);
    SetZOrder(0);
}

void CCMenuTopButton::OnEnded() {
    CCGameMenu* menu = CCGameMenu::FromOwner(GetOwner());
    if (!menu) return;
    // OnEnded may delete the menu and this button with it, so the token and a copy of the target
    // are taken first.
    const CCLiveObject::Token alive = menu->GetLiveToken();
    const std::string target = GetTargetId();
    menu->OnEnded(this, "");
    if (!alive.expired()) menu->ChangeToMenu(target);
}
