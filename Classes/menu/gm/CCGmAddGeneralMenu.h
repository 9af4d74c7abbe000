// The game-master screen that gives a player a general (first value the player, second the general):
// sub-command 2 of request 30.
#pragma once
#include "menu/gm/CCGmBaseMenu.h"

class CCGmAddGeneralMenu : public CCGmBaseMenu {
public:
    static constexpr const char* kMenuId = "GM_ADD_GENERAL";
    static constexpr uint8_t kSubCommand = 2;
    static CCGmAddGeneralMenu* create(MenuManger* manager);

    void Init(MenuManger* manager);
    void SendGmAddGeneral() { SendGmCommand(kSubCommand); }
    void RecvInfo(SocketPacket* packet) override;
};
