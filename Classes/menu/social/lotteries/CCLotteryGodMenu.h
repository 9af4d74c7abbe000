// The premium draw ("LOTTERY_GOD", command 12), paid in premium currency, once (free while its countdown is
// out) or ten times; its screen also reveals the other two lotteries' draws.
#pragma once
#include "menu/social/lotteries/CCLotteryNormalMenu.h"

class CCLotteryGodMenu : public CCLotteryNormalMenu {
public:
    static constexpr const char* kMenuId = "LOTTERY_GOD";
    static constexpr uint16_t kCmdDraw = 12;
    static constexpr double kOncePrice = 280.0;
    static constexpr double kTenPrice = 2680.0;

    static CCLotteryGodMenu* create(MenuManger* manager);

    void OnEnded(void* sender, std::string targetId) override;
    void OnLottery(const lottery_answers::SDrawAnswer& answer) override;

protected:
    CCLotteryGodMenu() : CCLotteryNormalMenu(kMenuId, kKindPremium) {}
    uint16_t Command() const override { return kCmdDraw; }
    lottery_answers::EDrawPart DrawPart() const override {
        return lottery_answers::EDrawPart::kFreeDrawsCost;
    }
    SStatusWarning Shortfall() const override {
        return {kStatusShort, "MainPanelTitleRMB", "SpecializationWarning_0007"};
    }
    const char* ShortfallTarget() const override { return "RMB_SHOP"; }
    void AfterLottery() override;
};
