// The game-master screen that sets the player level: sub-command 4 of request 30.
#pragma once
#include "menu/gm/CCGmBaseMenu.h"

class CCGmSetLevMenu : public CCGmBaseMenu {
public:
    static constexpr const char* kMenuId = "GM_SET_LEV";
    static constexpr uint8_t kSubCommand = 4;
    static CCGmSetLevMenu* create(MenuManger* manager);

    void Init(MenuManger* manager);
    void SendSetLev() { SendGmCommand(kSubCommand); }
};
