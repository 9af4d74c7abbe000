/*
 * Reports a release as a selection and passes just the button, so the menu has to tell from the
 * pointer what was picked.
 */
#include "menu/buttons/CCMenuOnSelectButton.h"

#include "menu/CCGameMenu.h"
#include "menu/buttons/MenuButtonCreate.h"

CCMenuOnSelectButton* CCMenuOnSelectButton::create(const std::string& atlas, const std::string& frames,
                                                   CCGameLayer* layer) {
    return menu_button::Create<CCMenuOnSelectButton>(atlas, frames, layer);
}

void CCMenuOnSelectButton::OnEnded() {
    if (CCGameMenu* menu = CCGameMenu::FromOwner(GetOwner())) menu->OnSelect(this);
}
