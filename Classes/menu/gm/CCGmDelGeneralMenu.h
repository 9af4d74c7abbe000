// The game-master screen that deletes a general of a player (first value the player, second the general):
// sub-command 1 of request 30.
#pragma once
#include "menu/gm/CCGmBaseMenu.h"

class CCGmDelGeneralMenu : public CCGmBaseMenu {
public:
    static constexpr const char* kMenuId = "GM_DEL_GENERAL";
    static constexpr uint8_t kSubCommand = 1;
    static CCGmDelGeneralMenu* create(MenuManger* manager);

    void Init(MenuManger* manager);
    void SendGmDelGeneral() { SendGmCommand(kSubCommand); }
    void RecvInfo(SocketPacket* packet) override;
};
