// The VIP card ("VIP_CARD"): its picture and a buy button that shows only while the player has no VIP
// flag and is always greyed. The purchase requests (38 order, 39 confirm) are kept for a channel that sells
// the card; they are sent only with a product or an order to name.
#pragma once
#include <cstdint>
#include <string>

#include "menu/social/shops/CCVipTabMenu.h"

class CCMenuOnEndedButton;

class CCBuyVipMenu : public CCVipTabMenu {
public:
    static constexpr const char* kMenuId = "VIP_CARD";
    static constexpr uint16_t kCmdBuyVip = 38;
    static constexpr uint16_t kCmdRequestBuyVip = 39;
    static constexpr SStatusWarning kFailure = {2, "MainPanelTitleBuyFailure", "SpecializationWarning_0028"};
    static constexpr SStatusWarning kSuccess = {1, "MainPanelTitleBuySuccess", "SpecializationWarning_0027"};
    static constexpr SStatusWarning kWeak = {0, "MainPanelTitleNetworkWeak", "SpecializationWarning_0017"};

    static CCBuyVipMenu* create(MenuManger* manager);

    void OnMoveIn() override { OnShow(); }
    void OnMoveOut() override;
    void OnEnded(void* sender, std::string targetId) override;
    void OnRecvPacket(SocketPacket* packet) override;
    void OnShow();

    // False (nothing sent) without a product or an order.
    bool SendBuyVip(const std::string& product);
    bool SendRequestBuyVip(const std::string& order, const std::string& receipt);
    void RecvBuyVip(SocketPacket* packet);
    void RecvRequestBuyVip(SocketPacket* packet);

    CCMenuOnEndedButton* GetBuyButton() const { return m_pBuy; }

protected:
    CCBuyVipMenu() : CCVipTabMenu(kMenuId, 2) {}

private:
    void InitMenu(MenuManger* manager);
    void RepeatRequestBuyVip() { SendRequestBuyVip(m_strOrder, m_strReceipt); }

    CCMenuOnEndedButton* m_pBuy = nullptr;  // child of the background
    std::string m_strOrder, m_strReceipt;
};
