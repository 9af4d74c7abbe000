// The general card of the team editor and the partner menu: its select button removes the general from
// its place.
#pragma once
#include "menu/popups/CCGeneralInfoPopup.h"

class CCGeneralDischargePopup : public CCGeneralInfoPopup {
public:
    static CCGeneralDischargePopup* create(CCGameMenu* owner, bool select, bool bond, bool soldier,
                                           bool strengthen, bool rebirth, bool practice) {
        return Make<CCGeneralDischargePopup>(owner, select, bond, soldier, strengthen, rebirth, practice);
    }
    CCGeneralDischargePopup() : CCGeneralInfoPopup("GeneralsButtonRemoved.png") {}
};
