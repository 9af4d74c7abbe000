// A button whose release calls the owner menu's OnEnded with the button and its target id, whether or not
// the target is empty.
#pragma once
#include "ui/buttons/CCMenuClickButton.h"

class CCMenuOnEndedButton : public CCMenuClickButton {
public:
    static CCMenuOnEndedButton* create(const std::string& atlas, const std::string& frames,
                                       CCGameLayer* layer);
    void OnEnded() override;
};
