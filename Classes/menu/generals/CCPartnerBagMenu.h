// The partner picker ("MENU_PARTNER_BAG"): the bag's fighting generals that stand in no team and are not
// partners. A choice goes back to the partner menu, which sends it for its selected slot.
#pragma once
#include "menu/generals/CCPartyPickerMenu.h"

class CCPartnerMenu;

class CCPartnerBagMenu : public CCPartyPickerMenu {
public:
    static constexpr const char* kMenuId = "MENU_PARTNER_BAG";

    static CCPartnerBagMenu* create(MenuManger* manager);

    void OnMoveIn() override { ShowPicker(); }
    void OnMoveOut() override { HidePicker(); }

    void OnTouchGeneral(unsigned int bagId) override;      // the choose card
    void OnLongTouchGeneral(unsigned int bagId) override;  // the view card
    void OnChoose() override;                              // the choose card's select

protected:
    CCPartnerBagMenu() { m_strMenuId = kMenuId; }
    void InitMenu(MenuManger* manager);
    int FirstBoard() const override { return 1; }
    size_t LeftOut() const override;  // the generals in use fill the first buttons
    CCPartnerMenu* Partners() const;
};
