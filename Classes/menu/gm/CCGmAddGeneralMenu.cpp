/*
 * Gives the base's send button its command and words the answer with ShowGeneralResult, which can
 * also report a missing player or general.
 */
#include "menu/gm/CCGmAddGeneralMenu.h"

CCGmAddGeneralMenu* CCGmAddGeneralMenu::create(MenuManger* manager) {
    auto* menu = new CCGmAddGeneralMenu();
    menu->Init(manager);
    return menu;
}

void CCGmAddGeneralMenu::Init(MenuManger* manager) {
    CCGmBaseMenu::Init(manager, kMenuId);
    m_pSendFunc = static_cast<SendFunc>(&CCGmAddGeneralMenu::SendGmAddGeneral);
}

void CCGmAddGeneralMenu::RecvInfo(SocketPacket* packet) {
    ShowGeneralResult(ReadResult(packet), "添加成功");
}
