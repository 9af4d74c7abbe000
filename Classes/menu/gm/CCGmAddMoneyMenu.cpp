/*
 * Supplies the send function behind the base's button; the base's own RecvInfo shows the answer.
 */
#include "menu/gm/CCGmAddMoneyMenu.h"

CCGmAddMoneyMenu* CCGmAddMoneyMenu::create(MenuManger* manager) {
    auto* menu = new CCGmAddMoneyMenu();
    menu->Init(manager);
    return menu;
}

void CCGmAddMoneyMenu::Init(MenuManger* manager) {
    CCGmBaseMenu::Init(manager, kMenuId);
    m_pSendFunc = static_cast<SendFunc>(&CCGmAddMoneyMenu::SendAddMoney);
}
