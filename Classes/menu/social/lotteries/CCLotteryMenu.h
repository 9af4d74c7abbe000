// The older lottery hub: one list entry per "MenuLottery" row, each with a count badge of the draws the
// player could pay for. No screen creates it; the hub in use is CCLotteryMenuEx.
#pragma once
#include <string>

#include "menu/CCGameMenu.h"

class CCMenuTopTitle;

class CCLotteryMenu : public CCGameMenu {
public:
    static constexpr const char* kMenuId = "LOTTERY";
    static constexpr double kFriendPointsADraw = 100;
    static constexpr double kPremiumADraw = 280;
    static CCLotteryMenu* create(MenuManger* manager);
    ~CCLotteryMenu() override;

    void Init(MenuManger* manager);
    void FixedUpdate() override {}
    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnSelect(void* sender) override;
    void OnDrawRect() override;
    void OnEnded(void*, std::string) override {}

    void OnShow();
    void OnHide();
    // The badge of an entry: friend points / 100 for "LOTTERY_NORMAL", premium currency / 280 for
    // "LOTTERY_GOD", 0 for any other target.
    static int TipCount(const std::string& targetId);

    CCMenuTopTitle* GetTitle() const { return m_pTopTitle; }

private:
    CCMenuTopTitle* m_pTopTitle = nullptr;  // owned by the manager's title panel
};
