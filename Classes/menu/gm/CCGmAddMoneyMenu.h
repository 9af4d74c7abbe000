// The game-master screen that adds gold: sub-command 5 of request 30.
#pragma once
#include "menu/gm/CCGmBaseMenu.h"

class CCGmAddMoneyMenu : public CCGmBaseMenu {
public:
    static constexpr const char* kMenuId = "GM_ADD_MONEY";
    static constexpr uint8_t kSubCommand = 5;
    static CCGmAddMoneyMenu* create(MenuManger* manager);

    void Init(MenuManger* manager);
    void SendAddMoney() { SendGmCommand(kSubCommand); }
};
