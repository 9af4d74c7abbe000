// The general picker of the team editor ("GENERAL_TEAM"): the bag's fighting generals that are not
// partners, the current team first. A choice goes back to the editor's selected slot; the back button
// keeps the edit, leaving by the main bar rolls it back.
#pragma once
#include <string>
#include <vector>

#include "menu/CCGameMenu.h"

class CCMenuClickButton;
class CCPartyGeneralsMenu;
class CCGeneralInfoPopup;

class CCGeneralTeamMenu : public CCGameMenu {
public:
    static constexpr const char* kMenuId = "GENERAL_TEAM";
    static constexpr int kSortCount = 6;

    static CCGeneralTeamMenu* create(MenuManger* manager);
    ~CCGeneralTeamMenu() override;

    void FixedUpdate() override;
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnSelect(void*) override {}
    void OnDrawRect() override {}
    void OnEnded(void* sender, std::string targetId) override;
    void OnLongEnded(void* sender, std::string targetId) override;
    void OnSortChange() override;

    void ShowList(int sort);
    void OnChangeTeam();        // the choose box's select: the chosen general into the editor's slot
    void GetPartySelectInfo();  // the editor's selected slot and the title of it
    // A bag button with a general was touched (the choose box) or held (the view box).
    void OnTouchGeneral(unsigned int bagId);
    void OnLongTouchGeneral(unsigned int bagId);
    void OnBack() { m_bReturning = true; }

    const std::vector<unsigned int>& GetList() const { return m_vecList; }
    bool IsSelectEnabled() const { return m_bSelectEnabled; }
    unsigned int GetChosen() const { return m_unChosen; }
    const std::string& GetTitleFrame() const { return m_strTitleFrame; }
    CCGeneralInfoPopup* GetChooseBox() const { return m_pChooseBox; }
    CCGeneralInfoPopup* GetViewBox() const { return m_pViewBox; }
    CCMenuClickButton* GetBackButton() const { return m_pBack; }

protected:
    CCGeneralTeamMenu() { m_strMenuId = kMenuId; }
    void InitMenu(MenuManger* manager);
    CCPartyGeneralsMenu* Editor() const;

    std::vector<unsigned int> m_vecList;  // bag ids in list order
    unsigned int m_unChosen = 0;          // the general of the choose box
    bool m_bSelectEnabled = false;
    bool m_bReturning = false;
    int m_nSelectIndex = -1;
    std::string m_strTitleFrame;
    CCMenuClickButton* m_pBack = nullptr;        // owned
    CCMenuClickButton* m_pSort = nullptr;        // owned
    CCGeneralInfoPopup* m_pChooseBox = nullptr;  // owned
    CCGeneralInfoPopup* m_pViewBox = nullptr;    // owned
};
