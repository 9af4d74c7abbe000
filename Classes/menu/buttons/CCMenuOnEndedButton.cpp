/*
 * Hands a release to the menu found from the button's owner; when FromOwner gives no menu, the
 * release is dropped without a message.
 */
#include "menu/buttons/CCMenuOnEndedButton.h"

#include "menu/CCGameMenu.h"
#include "menu/buttons/MenuButtonCreate.h"

CCMenuOnEndedButton* CCMenuOnEndedButton::create(const std::string& atlas, const std::string& frames,
                                                 CCGameLayer* layer) {
    return menu_button::Create<CCMenuOnEndedButton>(atlas, frames, layer);
}

void CCMenuOnEndedButton::OnEnded() {
    if (CCGameMenu* menu = CCGameMenu::FromOwner(GetOwner())) menu->OnEnded(this, GetTargetId());
}
