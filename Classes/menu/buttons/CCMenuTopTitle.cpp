/*
 * Builds a title without touch and places it: in a window 960 wide, OnInit(500) puts it at x 480,
 * y 500.
 */
#include "menu/buttons/CCMenuTopTitle.h"

#include "engine/Director.h"
#include "menu/buttons/MenuButtonCreate.h"

CCMenuTopTitle* CCMenuTopTitle::create(const std::string& atlas, const std::string& frames,
                                       CCGameLayer* layer) {
    return menu_button::Create<CCMenuTopTitle>(atlas, frames, layer, false);
}

void CCMenuTopTitle::OnInit(float y) {
    SetPosition(engine::Director::getInstance().getWinSize().width / 2, y);
    SetZOrder(0);
}
