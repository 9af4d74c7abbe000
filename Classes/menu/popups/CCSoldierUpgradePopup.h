// A soldier upgrade confirmation: the attack, combo and critical values now and after, the level and money
// needed, and OK (passed to the owner) and cancel. The level or money label blinks red when it is short.
// No screen opens it.
#pragma once
#include "menu/CCGamePopupMenu.h"
#include "menu/boxes/CCPopupFrame.h"

class CCFontShadowEx;
class CCMenuPopupButton;

class CCSoldierUpgradePopup : public CCGamePopupMenu {
public:
    enum EEnough { kMoneyShort = 0, kLevelShort = 1, kBothShort = 2, kEnough = 3 };
    static CCSoldierUpgradePopup* create(CCGameMenu* owner);

    void SetAttack(int current, int next);
    void SetAttackCount(int current, int next);
    void SetCrit(int current, int next);
    void SetLev(int level);
    void SetMoney(int money);
    void SetEnough(int state) { m_nEnough = state; }

    void FixedUpdate() override {}
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnDrawRect() override;
    void OnEnded(void* sender) override;
    void ShowEnough();

    CCFontShadowEx* GetLabel(const std::string& key) const;
    CCMenuPopupButton* GetOkButton() const { return m_pOk; }
    CCMenuPopupButton* GetCancelButton() const { return m_pCancel; }
    bool IsBlinking(const std::string& key) const;
    bool IsShown() const { return m_bShown; }

private:
    bool Init(CCGameMenu* owner);
    void SetPair(const char* left, const char* right, int current, int next);
    void Blink(CCFontShadowEx* label);

    CCPopupFrame m_frame;
    CCMenuPopupButton* m_pOk = nullptr;  // children of the panel
    CCMenuPopupButton* m_pCancel = nullptr;
    int m_nEnough = kEnough;
    bool m_bShown = false;
    std::string m_strBlinking;
};
