/*
 * Reuses the base panel and result texts, adding just the member function that Send runs.
 */
#include "menu/gm/CCGmAddRmbMenu.h"

CCGmAddRmbMenu* CCGmAddRmbMenu::create(MenuManger* manager) {
    auto* menu = new CCGmAddRmbMenu();
    menu->Init(manager);
    return menu;
}

void CCGmAddRmbMenu::Init(MenuManger* manager) {
    CCGmBaseMenu::Init(manager, kMenuId);
    m_pSendFunc = static_cast<SendFunc>(&CCGmAddRmbMenu::SendGmAddRmb);
}
