/*
 * Adds its send function to the base screen, which does the building, sending and answering.
 */
#include "menu/gm/CCGmSetGuideMenu.h"

CCGmSetGuideMenu* CCGmSetGuideMenu::create(MenuManger* manager) {
    auto* menu = new CCGmSetGuideMenu();
    menu->Init(manager);
    return menu;
}

void CCGmSetGuideMenu::Init(MenuManger* manager) {
    CCGmBaseMenu::Init(manager, kMenuId);
    m_pSendFunc = static_cast<SendFunc>(&CCGmSetGuideMenu::SendSetGuide);
}
