// A menu's top button (back, tabs): a release first tells the owner menu, then switches to the target.
#pragma once
#include "ui/buttons/CCMenuClickButton.h"

class CCGameMenu;

class CCMenuTopButton : public CCMenuClickButton {
public:
    static CCMenuTopButton* create(const std::string& atlas, const std::string& frames, CCGameLayer* layer);

    // Binds the owner and the target at z-order 0; the flag has no effect.
    void OnInit(CCGameMenu* menu, const std::string& targetId, bool flag = false);
    void SetChangeMenuId(const std::string& id) { SetTargetId(id); }
    void OnEnded() override;
};
