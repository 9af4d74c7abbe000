// The view-only general card: after the card's own handling every press also goes to the owner's
// OnEnded(button, "").
#pragma once
#include "menu/popups/CCGeneralInfoPopup.h"

class CCGeneralCheckPopup : public CCGeneralInfoPopup {
public:
    static CCGeneralCheckPopup* create(CCGameMenu* owner, bool select, bool bond, bool soldier,
                                       bool strengthen, bool rebirth, bool practice) {
        return Make<CCGeneralCheckPopup>(owner, select, bond, soldier, strengthen, rebirth, practice);
    }
    void OnEnded(void* sender) override;
};
