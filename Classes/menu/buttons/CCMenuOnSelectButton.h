// A button whose release calls the owner menu's OnSelect with the button.
#pragma once
#include "ui/buttons/CCMenuClickButton.h"

class CCMenuOnSelectButton : public CCMenuClickButton {
public:
    static CCMenuOnSelectButton* create(const std::string& atlas, const std::string& frames,
                                        CCGameLayer* layer);
    void OnEnded() override;
};
