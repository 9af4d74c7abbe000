/*
 * Gives the base's send button its command and replaces the plain answer texts with those that
 * tell a missing player from a missing general.
 */
#include "menu/gm/CCGmDelGeneralMenu.h"

CCGmDelGeneralMenu* CCGmDelGeneralMenu::create(MenuManger* manager) {
    auto* menu = new CCGmDelGeneralMenu();
    menu->Init(manager);
    return menu;
}

void CCGmDelGeneralMenu::Init(MenuManger* manager) {
    CCGmBaseMenu::Init(manager, kMenuId);
    m_pSendFunc = static_cast<SendFunc>(&CCGmDelGeneralMenu::SendGmDelGeneral);
}

void CCGmDelGeneralMenu::RecvInfo(SocketPacket* packet) {
    ShowGeneralResult(ReadResult(packet), "删除成功");
}
