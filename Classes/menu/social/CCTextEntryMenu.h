// The shell of a menu where the player types one text on a panel and sends it with the panel's OK button:
// the top title and back button on the manager's title panel, the panel on the menu back (it slides in
// with the title panel), the input box and the OK button on the panel, and one warning box. The input box
// hides behind a warning, since it draws above every other widget.
#pragma once
#include "menu/CCGameMenu.h"
#include "menu/boxes/CCMenuWarnings.h"

class CCInputEditBox;
class CCMenuAnime;
class CCMenuClickButton;
class CCMenuTopButton;
class CCMenuTopTitle;

class CCTextEntryMenu : public CCGameMenu {
public:
    CCTextEntryMenu();

    void FixedUpdate() override;
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnSelect(void*) override {}
    void OnDrawRect() override {}
    void OnShow();
    void OnHide();

    CCInputEditBox* GetInput() const { return m_pInput; }
    CCMenuClickButton* GetOkButton() const { return m_pOkButton; }
    CCMenuWarnings& GetWarnings() { return m_warnings; }

protected:
    void Refuse(const SStatusWarning& warning);  // the input box hides behind the warning

    CCMenuWarnings m_warnings;
    CCMenuTopTitle* m_pTopTitle = nullptr;     // owned by the manager's title panel
    CCMenuTopButton* m_pBackButton = nullptr;  // owned by the manager's title panel
    CCMenuAnime* m_pPanel = nullptr;           // owned by the manager's menu back
    CCInputEditBox* m_pInput = nullptr;        // owned by the panel, as is the OK button
    CCMenuClickButton* m_pOkButton = nullptr;
};
