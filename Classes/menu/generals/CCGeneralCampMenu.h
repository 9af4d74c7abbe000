// The general camp ("GENERAL_CAMP"): the player's whole bag in the shared grid with a sort button, the bag
// count and the bag tabs to selling and the fragment bag. A touch opens the camp card, from which
// strengthening, rebirth and practice are reached. Leaving the camp sends the lock changes made on the way.
#pragma once
#include <string>

#include "menu/CCGameMenu.h"

class CCGeneralCampPopup;
class CCLabelAtlasNDM;
class CCMenuAnime;
class CCMenuClickButton;
class CCMenuSortButton;
class UITable;

class CCGeneralCampMenu : public CCGameMenu {
public:
    static constexpr const char* kMenuId = "GENERAL_CAMP";
    static constexpr int kSortCount = 6;

    static CCGeneralCampMenu* create(MenuManger* manager);
    ~CCGeneralCampMenu() override;

    void FixedUpdate() override;  // the card's
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnSelect(void*) override {}
    void OnDrawRect() override;  // the card's
    void OnEnded(void* sender, std::string targetId) override;
    void OnSortChange() override;

    void ShowList(int sort);

    bool IsShown() const { return m_bShown; }
    int GetSort() const { return m_nSortIndex; }
    unsigned int GetOpened() const { return m_unOpened; }  // the bag id of the general last opened
    CCGeneralCampPopup* GetCard() const { return m_pCard; }
    CCLabelAtlasNDM* GetGridNum() const { return m_pGridNum; }
    UITable* GetTable() const { return m_pTable; }

protected:
    CCGeneralCampMenu() { m_strMenuId = kMenuId; }
    void InitMenu(MenuManger* manager);
    void ShowNodes(bool shown);

    bool m_bShown = false;
    unsigned int m_unOpened = 0;
    CCGeneralCampPopup* m_pCard = nullptr;  // owned, as is every widget below
    CCMenuClickButton* m_pReturn = nullptr;
    UITable* m_pTable = nullptr;
    CCMenuSortButton* m_pSort = nullptr;
    CCMenuAnime* m_pPaper = nullptr;        // carries the count
    CCLabelAtlasNDM* m_pGridNum = nullptr;  // a keyed child of the paper
};
