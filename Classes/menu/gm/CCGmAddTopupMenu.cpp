/*
 * Stores its send function after the base has built the panel; answers use the base's texts.
 */
#include "menu/gm/CCGmAddTopupMenu.h"

CCGmAddTopupMenu* CCGmAddTopupMenu::create(MenuManger* manager) {
    auto* menu = new CCGmAddTopupMenu();
    menu->Init(manager);
    return menu;
}

void CCGmAddTopupMenu::Init(MenuManger* manager) {
    CCGmBaseMenu::Init(manager, kMenuId);
    m_pSendFunc = static_cast<SendFunc>(&CCGmAddTopupMenu::SendAddTopup);
}
