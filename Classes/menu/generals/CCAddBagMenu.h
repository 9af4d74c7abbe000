// The bag expansion, registered under "ADD_BAG". Its screen is not built yet: an empty menu that shows its
// id, with the bag-capacity box that the menu manager lends to the other menus.
#pragma once
#include "menu/CCEmptyMenu.h"

class CCWarnBagFullPopup;

class CCAddBagMenu : public CCEmptyMenu {
public:
    static constexpr const char* kMenuId = "ADD_BAG";
    static CCAddBagMenu* create(MenuManger* manager);
    CCAddBagMenu() : CCEmptyMenu(kMenuId, EIdRule::kOnMoveIn) {}
    ~CCAddBagMenu() override;

    void FixedUpdate() override;
    CCWarnBagFullPopup* GetBagFullPopup() const { return m_pBagFullPopup; }

private:
    CCWarnBagFullPopup* m_pBagFullPopup = nullptr;  // owned
};
