// The invitation screen: the player's invitation code and the number of invitations left, on a panel
// under a title and a back button to "FRIEND". No screen of this build creates it.
#pragma once
#include <string>

#include "menu/CCGameMenu.h"

class CCFontShadowEx;
class CCLabelAtlasNumber;
class CCMenuAnime;
class CCMenuTopButton;
class CCMenuTopTitle;

class CCInvitFriend : public CCGameMenu {
public:
    static constexpr const char* kBackTarget = "FRIEND";
    static constexpr int kLeftDigits = 3;

    static CCInvitFriend* create(MenuManger* manager);
    ~CCInvitFriend() override;

    void Init(MenuManger* manager);
    void FixedUpdate() override {}
    void OnMoveIn() override;  // the player's code and invitations left, then everything slides in
    void OnMoveOut() override;
    void OnSelect(void*) override {}
    void OnDrawRect() override {}

    void SetInvitCode(const std::string& code);
    void SetLeftTimes(int times);
    void OnShow();
    void OnHide();

    CCMenuTopTitle* GetTitle() const { return m_pTopTitle; }
    CCMenuTopButton* GetBackButton() const { return m_pBackButton; }
    CCMenuAnime* GetPanel() const { return m_pPanel; }
    CCFontShadowEx* GetCodeLabel() const { return m_pCode; }
    CCLabelAtlasNumber* GetLeftLabel() const { return m_pLeft; }

private:
    CCMenuTopTitle* m_pTopTitle = nullptr;     // owned by the manager's title panel
    CCMenuTopButton* m_pBackButton = nullptr;  // owned by the manager's title panel
    CCMenuAnime* m_pPanel = nullptr;           // owned by the manager's menu back, with the two labels
    CCFontShadowEx* m_pCode = nullptr;
    CCLabelAtlasNumber* m_pLeft = nullptr;
};
