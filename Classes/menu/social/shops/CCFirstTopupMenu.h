// The first top-up page ("FIRST_TOPUP"): its picture and a buy button that shows only while the player has
// no VIP flag and is always greyed, so it takes no touches.
#pragma once
#include "menu/social/shops/CCVipTabMenu.h"

class CCMenuOnEndedButton;

class CCFirstTopupMenu : public CCVipTabMenu {
public:
    static constexpr const char* kMenuId = "FIRST_TOPUP";

    static CCFirstTopupMenu* create(MenuManger* manager);

    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnEnded(void* sender, std::string targetId) override;

    CCMenuOnEndedButton* GetBuyButton() const { return m_pBuy; }

protected:
    CCFirstTopupMenu() : CCVipTabMenu(kMenuId, 3) {}

private:
    void InitMenu(MenuManger* manager);

    CCMenuOnEndedButton* m_pBuy = nullptr;  // child of the background
};
