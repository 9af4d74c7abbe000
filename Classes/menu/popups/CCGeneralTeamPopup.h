// The general card of the partner picker's team choice: the base card under its own name.
#pragma once
#include "menu/popups/CCGeneralInfoPopup.h"

class CCGeneralTeamPopup : public CCGeneralInfoPopup {
public:
    static CCGeneralTeamPopup* create(CCGameMenu* owner, bool select, bool bond, bool soldier,
                                      bool strengthen, bool rebirth, bool practice) {
        return Make<CCGeneralTeamPopup>(owner, select, bond, soldier, strengthen, rebirth, practice);
    }
};
