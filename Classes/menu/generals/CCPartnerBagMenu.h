// The partner picker ("MENU_PARTNER_BAG"): the bag's fighting generals that stand in no team and are not
// partners. A choice goes back to the partner menu, which sends it for its selected slot.
#pragma once
#include <string>
#include <vector>

#include "menu/CCGameMenu.h"

class CCMenuClickButton;
class CCPartnerMenu;
class CCGeneralInfoPopup;

class CCPartnerBagMenu : public CCGameMenu {
public:
    static constexpr const char* kMenuId = "MENU_PARTNER_BAG";
    static constexpr int kSortCount = 6;

    static CCPartnerBagMenu* create(MenuManger* manager);
    ~CCPartnerBagMenu() override;

    void FixedUpdate() override;
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnSelect(void*) override {}
    void OnDrawRect() override {}
    void OnEnded(void* sender, std::string targetId) override;
    void OnLongEnded(void* sender, std::string targetId) override;
    void OnSortChange() override;

    void ShowList(int sort);
    void OnTouchGeneral(unsigned int bagId);      // the choose box
    void OnLongTouchGeneral(unsigned int bagId);  // the view box
    void OnChoose();                              // the choose box's select

    const std::vector<unsigned int>& GetList() const { return m_vecList; }
    unsigned int GetChosen() const { return m_unChosen; }
    CCGeneralInfoPopup* GetChooseBox() const { return m_pChooseBox; }
    CCGeneralInfoPopup* GetViewBox() const { return m_pViewBox; }

protected:
    CCPartnerBagMenu() { m_strMenuId = kMenuId; }
    void InitMenu(MenuManger* manager);
    CCPartnerMenu* Partners() const;

    std::vector<unsigned int> m_vecList;
    unsigned int m_unChosen = 0;
    CCMenuClickButton* m_pReturn = nullptr;      // owned
    CCMenuClickButton* m_pSort = nullptr;        // owned
    CCGeneralInfoPopup* m_pChooseBox = nullptr;  // owned
    CCGeneralInfoPopup* m_pViewBox = nullptr;    // owned
};
