// The other menu, registered under "OTHER": one list entry per "MenuOther" row (settings, help and the like),
// one of which logs the player out. It also watches the platform login every frame, shown or not.
#pragma once
#include <string>

#include "menu/CCGameMenu.h"

class CCMenuTopTitle;

class CCOtherMenu : public CCGameMenu {
public:
    static constexpr const char* kMenuId = "OTHER";
    static constexpr int kPlatformLoggedIn = 4;  // the platform controller's logged-in state
    static CCOtherMenu* create(MenuManger* manager);
    ~CCOtherMenu() override;

    void Init(MenuManger* manager);
    void FixedUpdate() override;
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnSelect(void* sender) override;
    void OnDrawRect() override;
    void OnEnded(void*, std::string) override {}

    void OnShow();
    void OnHide();
    // A plain-label entry (change flag 0) appended to the list.
    void AddOtherFunction(const std::string& label, const std::string& targetId);
    // The entry that opens the game-master list "GM_SYSTEM"; nothing calls it in this edition.
    void AddGmSystem();

    CCMenuTopTitle* GetTitle() const { return m_pTopTitle; }

private:
    void AddEntry(const std::string& text, const std::string& targetId, bool change, bool fitToButton);

    CCMenuTopTitle* m_pTopTitle = nullptr;  // owned by the manager's title panel
    bool m_bSawLoggedIn = false;            // the platform login was seen at its logged-in state
};
