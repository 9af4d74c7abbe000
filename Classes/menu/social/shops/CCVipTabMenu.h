// The base of the three menus that share one tab bar (the meal "REWARD_CHICKEN", the VIP card "VIP_CARD",
// the first top-up "FIRST_TOPUP"): the bar with its three tabs, a back button to the party hub, and a
// background picture. Each menu marks its own tab when it shows.
#pragma once
#include <string>

#include "menu/CCGameMenu.h"
#include "menu/boxes/CCMenuWarnings.h"

class CCMenuAnime;
class CCMenuClickButton;
class CCGameLayer;
class UITable;

class CCVipTabMenu : public CCGameMenu {
public:
    static constexpr const char* kTabIds[3] = {"REWARD_CHICKEN", "VIP_CARD", "FIRST_TOPUP"};
    ~CCVipTabMenu() override;

    void FixedUpdate() override { m_warnings.FixedUpdate(); }
    void OnSelect(void*) override {}
    void OnDrawRect() override {}
    // The tabs change to their menus; other presses go to the menu.
    void OnEnded(void* sender, std::string targetId) override;

    UITable* GetTable() const { return m_pTable; }
    CCMenuClickButton* GetBackButton() const { return m_pBack; }
    CCMenuAnime* GetBackground() const { return m_pBackground; }
    const CCMenuWarnings& GetWarnings() const { return m_warnings; }

protected:
    CCVipTabMenu(const char* menuId, int tab) : m_nTab(tab), m_warnings(this) { m_strMenuId = menuId; }
    // The bar, the back button (tutorial node `backNode`) and the background (`sheet` / `picture`, node
    // `backgroundNode`, at `tallY` of the panel on tall screens, else `shortY`).
    void InitTabs(MenuManger* manager, const char* backNode, const char* sheet, const char* picture,
                  const char* backgroundNode, float tallY, float shortY);
    // Shows or hides the bar (its own tab marked), the back button and the background.
    void ShowTabs(bool show);
    CCGameLayer* Layer() const;

    int m_nTab;
    CCMenuWarnings m_warnings;
    UITable* m_pTable = nullptr;           // owned
    CCMenuClickButton* m_pBack = nullptr;  // owned
    CCMenuAnime* m_pBackground = nullptr;  // owned, with the menu's pictures on it
};
