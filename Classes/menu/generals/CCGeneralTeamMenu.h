// The general picker of the team editor ("GENERAL_TEAM"): the bag's fighting generals that are not
// partners, the current team first. A choice goes back to the editor's selected slot; the back button
// keeps the edit, leaving by the main bar rolls it back.
#pragma once
#include <string>

#include "menu/generals/CCPartyPickerMenu.h"

class CCLabelAtlasNDM;
class CCMenuAnime;
class CCPartyGeneralsMenu;

class CCGeneralTeamMenu : public CCPartyPickerMenu {
public:
    static constexpr const char* kMenuId = "GENERAL_TEAM";

    static CCGeneralTeamMenu* create(MenuManger* manager);
    ~CCGeneralTeamMenu() override;

    void OnMoveIn() override;
    void OnMoveOut() override;

    void OnChangeTeam();        // the choose card's select: the chosen general into the editor's slot
    void GetPartySelectInfo();  // the editor's selected slot and the title of it
    // A bag button with a general was touched: the choose card, its select off where the rules say.
    void OnTouchGeneral(unsigned int bagId) override;
    void OnChoose() override { OnChangeTeam(); }
    void OnReturn() override { OnBack(); }
    void OnBack() { m_bReturning = true; }

    bool IsSelectEnabled() const { return m_bSelectEnabled; }
    const std::string& GetTitleFrame() const { return m_strTitleFrame; }
    CCMenuTopButton* GetBackButton() const { return m_pReturn; }
    CCLabelAtlasNDM* GetGridNum() const { return m_pGridNum; }

protected:
    CCGeneralTeamMenu() { m_strMenuId = kMenuId; }
    void InitMenu(MenuManger* manager);
    int FirstBoard() const override;  // the current team's
    CCPartyGeneralsMenu* Editor() const;

    bool m_bSelectEnabled = false;
    bool m_bReturning = false;
    int m_nSelectIndex = -1;
    std::string m_strTitleFrame;
    CCMenuAnime* m_pPaper = nullptr;        // owned, with the count below
    CCLabelAtlasNDM* m_pGridNum = nullptr;  // bag count / bag capacity
};
