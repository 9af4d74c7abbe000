// The game-master screen that adds to the top-up total: sub-command 6 of request 30.
#pragma once
#include "menu/gm/CCGmBaseMenu.h"

class CCGmAddTopupMenu : public CCGmBaseMenu {
public:
    static constexpr const char* kMenuId = "GM_ADD_TOPUP";
    static constexpr uint8_t kSubCommand = 6;
    static CCGmAddTopupMenu* create(MenuManger* manager);

    void Init(MenuManger* manager);
    void SendAddTopup() { SendGmCommand(kSubCommand); }
};
