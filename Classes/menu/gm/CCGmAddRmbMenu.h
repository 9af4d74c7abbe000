// The game-master screen that adds premium currency: sub-command 3 of request 30.
#pragma once
#include "menu/gm/CCGmBaseMenu.h"

class CCGmAddRmbMenu : public CCGmBaseMenu {
public:
    static constexpr const char* kMenuId = "GM_ADD_RMB";
    static constexpr uint8_t kSubCommand = 3;
    static CCGmAddRmbMenu* create(MenuManger* manager);

    void Init(MenuManger* manager);
    void SendGmAddRmb() { SendGmCommand(kSubCommand); }
};
