// A button of a popup: a release calls the owner popup's OnEnded with the button.
#pragma once
#include "ui/buttons/CCMenuClickButton.h"

class CCGamePopupMenu;

class CCMenuPopupButton : public CCMenuClickButton {
public:
    static CCMenuPopupButton* create(const std::string& atlas, const std::string& frames, CCGameLayer* layer,
                                     CCGamePopupMenu* popup);
    // On a picture list that is not empty: binds the popup and sets the click sound.
    bool Init(const std::string& atlas, const std::string& frames, CCGameLayer* layer,
              CCGamePopupMenu* popup);
    void OnEnded() override;
};
