// The general card with an extra select button on the card that leads to strengthening; the button shows
// only for fighting generals.
#pragma once
#include "menu/popups/CCGeneralInfoPopup.h"

class CCMenuOnEndedButton;

class CCGeneralStrengthenPopup : public CCGeneralInfoPopup {
public:
    static CCGeneralStrengthenPopup* create(CCGameMenu* owner, bool select, bool bond, bool soldier,
                                            bool strengthen, bool rebirth, bool practice) {
        return Make<CCGeneralStrengthenPopup>(owner, select, bond, soldier, strengthen, rebirth, practice);
    }
    void OnShow() override;
    void OnHide() override;
    CCMenuOnEndedButton* GetSelectButton() const { return m_pSelect; }

protected:
    bool Init(CCGameMenu* owner, const bool flags[kButtonCount]) override;

private:
    CCMenuOnEndedButton* m_pSelect = nullptr;  // child of the card
};
