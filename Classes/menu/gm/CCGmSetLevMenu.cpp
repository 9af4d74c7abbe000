/*
 * Points the base's Send at its own method; panel, checks and result texts are inherited.
 */
#include "menu/gm/CCGmSetLevMenu.h"

CCGmSetLevMenu* CCGmSetLevMenu::create(MenuManger* manager) {
    auto* menu = new CCGmSetLevMenu();
    menu->Init(manager);
    return menu;
}

void CCGmSetLevMenu::Init(MenuManger* manager) {
    CCGmBaseMenu::Init(manager, kMenuId);
    m_pSendFunc = static_cast<SendFunc>(&CCGmSetLevMenu::SendSetLev);
}
