// The lottery hub ("LOTTERY", a main-bar menu): the friend-point, duel-point and premium draws with their
// prices, the friend points held, and the free-draw countdowns of the premium and duel-point draws. The
// premium draw opens its choice box first; every draw leads to the reveal screen "LOTTERY_GOD". A full
// bag stops every draw before anything is sent.
#pragma once
#include <cstdint>
#include <string>

#include "menu/CCGameMenu.h"

class CCFontShadowEx;
class CCLabelAtlasNTM;
class CCMenuOnEndedButton;
class LotteryPopup;

class CCLotteryMenuEx : public CCGameMenu {
public:
    static constexpr const char* kMenuId = "LOTTERY";
    static constexpr const char* kAllGeneralsId = "ALL_GENERALS";

    static CCLotteryMenuEx* create(MenuManger* manager);
    ~CCLotteryMenuEx() override;

    void FixedUpdate() override;
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnSelect(void* sender) override;
    void OnDrawRect() override {}
    void OnEnded(void* sender, std::string targetId) override;

    // The held label: the text of "LotteryWordHave" and the friend points as a whole number.
    void UpdateRefLotteryInfo();
    void ResetGodFreeTime();
    void ResetPvpFreeTime();
    // Seconds left of a countdown (stored seconds less the whole seconds since the stamp, never below 0);
    // the label changes only when that differs from the last shown value.
    static int SecondsLeft(uint64_t stamp, int storedSeconds);
    void UpdateCodeTime(uint64_t stamp, int storedSeconds, int& lastShown, CCLabelAtlasNTM* label);

    int GetGodShownSeconds() const { return m_nGodShown; }
    int GetPvpShownSeconds() const { return m_nPvpShown; }
    bool IsShown() const { return m_bShown; }
    LotteryPopup* GetPopup() const { return m_pPopup; }
    CCMenuOnEndedButton* GetFriendButton() const { return m_pFriend; }
    CCMenuOnEndedButton* GetPvpButton() const { return m_pPvp; }
    CCMenuOnEndedButton* GetGodButton() const { return m_pGod; }
    CCMenuOnEndedButton* GetAllGeneralsButton() const { return m_pAll; }
    CCFontShadowEx* GetHeldLabel() const { return m_pHeld; }
    // The free text and the price of the duel-point (false) or premium (true) draw.
    CCFontShadowEx* GetFreeLabel(bool god) const { return god ? m_pGodFree : m_pPvpFree; }
    CCFontShadowEx* GetPriceLabel(bool god) const { return god ? m_pGodPrice : m_pPvpPrice; }
    CCLabelAtlasNTM* GetCodeTime(bool god) const { return god ? m_pGodTime : m_pPvpTime; }

protected:
    CCLotteryMenuEx() { m_strMenuId = kMenuId; }

private:
    void InitMenu(MenuManger* manager);
    // Runs one of the draw menus' once or ten button on the reveal screen.
    void Draw(const char* menuId, bool ten);
    void UpdateFree(bool god);

    bool m_bShown = false;
    int m_nGodShown = 0, m_nPvpShown = 0;
    LotteryPopup* m_pPopup = nullptr;          // owned
    CCMenuOnEndedButton* m_pFriend = nullptr;  // owned, with their labels
    CCMenuOnEndedButton* m_pPvp = nullptr;     //
    CCMenuOnEndedButton* m_pGod = nullptr;     //
    CCMenuOnEndedButton* m_pAll = nullptr;     // owned
    CCFontShadowEx* m_pFriendPrice = nullptr;
    CCFontShadowEx* m_pHeld = nullptr;
    CCFontShadowEx* m_pPvpPrice = nullptr;
    CCFontShadowEx* m_pPvpFree = nullptr;
    CCFontShadowEx* m_pGodPrice = nullptr;
    CCFontShadowEx* m_pGodFree = nullptr;
    CCLabelAtlasNTM* m_pPvpTime = nullptr;
    CCLabelAtlasNTM* m_pGodTime = nullptr;
};
