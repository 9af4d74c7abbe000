// The help screen, registered under "HELPER": a title and a back button to the other menu.
#pragma once
#include "menu/CCGameMenu.h"

class CCMenuTopButton;
class CCMenuTopTitle;

class CCUserHelperMenu : public CCGameMenu {
public:
    static constexpr const char* kMenuId = "HELPER";
    static CCUserHelperMenu* create(MenuManger* manager);

    void Init(MenuManger* manager);
    void FixedUpdate() override {}
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnSelect(void*) override {}
    void OnDrawRect() override {}

    void OnShow();
    void OnHide();
    CCMenuTopTitle* GetTopTitle() const { return m_pTopTitle; }
    CCMenuTopButton* GetBackButton() const { return m_pBackButton; }

private:
    CCMenuTopTitle* m_pTopTitle = nullptr;     // owned by the manager's title panel
    CCMenuTopButton* m_pBackButton = nullptr;  // owned by the manager's title panel
};
