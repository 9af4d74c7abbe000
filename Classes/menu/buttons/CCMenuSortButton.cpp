/*
 * Asks the owner menu for another order on release and takes a new picture through a separate
 * call. The release itself changes no picture, so OnChangeRes has to follow it.
 */
#include "menu/buttons/CCMenuSortButton.h"

#include "menu/CCGameMenu.h"
#include "menu/buttons/MenuButtonCreate.h"

CCMenuSortButton* CCMenuSortButton::create(const std::string& atlas, const std::string& frames,
                                           CCGameLayer* layer) {
    return menu_button::Create<CCMenuSortButton>(atlas, frames, layer);
}

void CCMenuSortButton::OnEnded() {
    if (CCGameMenu* menu = CCGameMenu::FromOwner(GetOwner())) menu->OnSortChange();
}

void CCMenuSortButton::OnChangeRes(const SMenuResources& picture) {
    if (!GetSprite()) return;
    ChangeSpriteFrame(picture.m_strPlist, picture.m_strFrame);
}
