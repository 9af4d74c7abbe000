// The game-master screen that sets the tutorial step: sub-command 7 of request 30.
#pragma once
#include "menu/gm/CCGmBaseMenu.h"

class CCGmSetGuideMenu : public CCGmBaseMenu {
public:
    static constexpr const char* kMenuId = "GM_SET_GUIDE";
    static constexpr uint8_t kSubCommand = 7;
    static CCGmSetGuideMenu* create(MenuManger* manager);

    void Init(MenuManger* manager);
    void SendSetGuide() { SendGmCommand(kSubCommand); }
};
