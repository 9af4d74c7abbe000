// What the two general pickers of the party share ("GENERAL_TEAM" for a team slot, "MENU_PARTNER_BAG" for a
// partner slot): the bag's grid in the shared list in the current sort, a title, a return and a sort button
// by the title panel, a choose card for a touched general and a view card for a held one.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "menu/CCGameMenu.h"

class CCGeneralInfoPopup;
class CCMenuAnime;
class CCMenuSortButton;
class CCMenuTopButton;

class CCPartyPickerMenu : public CCGameMenu {
public:
    static constexpr int kSortCount = 6;

    ~CCPartyPickerMenu() override;

    void FixedUpdate() override;
    void OnSelect(void*) override {}
    void OnDrawRect() override {}
    // A grid button with a general opens the choose card, the card's select runs OnChoose, the return button
    // OnReturn before it changes menus.
    void OnEnded(void* sender, std::string targetId) override;
    void OnLongEnded(void* sender, std::string targetId) override;  // the view card
    void OnSortChange() override;

    // The bag in this sort (of six) with the picker's board first, into the shared list.
    void ShowList(int sort);
    virtual void OnTouchGeneral(unsigned int bagId) = 0;
    virtual void OnLongTouchGeneral(unsigned int bagId);
    virtual void OnChoose() = 0;
    virtual void OnReturn() {}

    const std::vector<unsigned int>& GetList() const { return m_vecList; }  // bag ids in list order
    unsigned int GetChosen() const { return m_unChosen; }
    CCGeneralInfoPopup* GetChooseBox() const { return m_pChooseBox; }
    CCGeneralInfoPopup* GetViewBox() const { return m_pViewBox; }
    CCMenuTopButton* GetReturnButton() const { return m_pReturn; }

protected:
    // The child names and pictures of a picker.
    struct SLook {
        const char* titleKey;
        const char* titleSheet;
        const char* titleFrame;
        float titleAbovePanel;  // of the title panel's height
        const char* returnKey;
        const char* returnFrame;  // in "MainUI"
        const char* returnTarget;
        const char* sortKey;
    };
    CCPartyPickerMenu() = default;
    // Builds the nodes; the cards are the picker's own (owned from here on).
    void InitPicker(MenuManger* manager, const SLook& look, CCGeneralInfoPopup* choose,
                    CCGeneralInfoPopup* view);
    void ShowPicker();  // shows the nodes and the list, slides the title panel in
    void HidePicker();  // empties the list, hides the cards and the nodes, hides the title panel
    // The board laid out first (numbered from 1) and how many of the first buttons are left out.
    virtual int FirstBoard() const = 0;
    virtual size_t LeftOut() const { return 0; }
    // Opens a card on a general of the bag; false when the id is not in the bag.
    bool OpenCard(CCGeneralInfoPopup* card, unsigned int bagId);

    std::vector<unsigned int> m_vecList;
    unsigned int m_unChosen = 0;                 // the general of the choose card
    CCMenuTopButton* m_pReturn = nullptr;        // owned
    CCMenuSortButton* m_pSort = nullptr;         // owned
    CCGeneralInfoPopup* m_pChooseBox = nullptr;  // owned
    CCGeneralInfoPopup* m_pViewBox = nullptr;    // owned
};
