// The free meal ("REWARD_CHICKEN"): moving in asks whether a meal is ready (command 64); its button eats it
// (63), which sets power and the power countdown.
#pragma once
#include <cstdint>

#include "menu/social/shops/CCVipTabMenu.h"

class CCMenuOnEndedButton;

class CCChickenMenu : public CCVipTabMenu {
public:
    static constexpr const char* kMenuId = "REWARD_CHICKEN";
    static constexpr uint16_t kCmdEat = 63;
    static constexpr uint16_t kCmdCheck = 64;

    static CCChickenMenu* create(MenuManger* manager);

    void OnMoveIn() override;
    void OnMoveOut() override;
    void OnEnded(void* sender, std::string targetId) override;
    void OnRecvPacket(SocketPacket* packet) override;

    void SendCheck();
    void SendEat();
    void RecvCheck(SocketPacket* packet);
    void RecvEat(SocketPacket* packet);

    CCMenuOnEndedButton* GetMealButton() const { return m_pMeal; }
    CCMenuAnime* GetFlash() const { return m_pFlash; }

protected:
    CCChickenMenu() : CCVipTabMenu(kMenuId, 1) {}

private:
    void InitMenu(MenuManger* manager);
    void ShowMeal(bool show);

    CCMenuAnime* m_pInfo = nullptr;          // children of the background
    CCMenuOnEndedButton* m_pMeal = nullptr;  //
    CCMenuAnime* m_pFlash = nullptr;         //
};
