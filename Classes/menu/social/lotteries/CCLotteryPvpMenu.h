// The duel-point draw ("LOTTERY_PVP", command 43), free while its countdown is out; the server checks the
// points.
#pragma once
#include "menu/social/lotteries/CCLotteryNormalMenu.h"

class CCLotteryPvpMenu : public CCLotteryNormalMenu {
public:
    static constexpr const char* kMenuId = "LOTTERY_PVP";
    // Hides the base's 11. Base code naming kCmdDraw still gets 11, so it can learn 43 through the
    // virtual Command() alone.
    static constexpr uint16_t kCmdDraw = 43;

    static CCLotteryPvpMenu* create(MenuManger* manager);

    void OnEnded(void* sender, std::string targetId) override;
    void OnLottery(const lottery_answers::SDrawAnswer& answer) override;
    void SendLottery() override;
    uint8_t GetPvpChoice() const { return m_byPvpChoice; }

protected:
    CCLotteryPvpMenu() : CCLotteryNormalMenu(kMenuId, kKindDuel) {}
    uint16_t Command() const override { return kCmdDraw; }
    // This part has the free byte but no draw count; another value would shift the reads after it.
    lottery_answers::EDrawPart DrawPart() const override { return lottery_answers::EDrawPart::kFreeCost; }
    SStatusWarning Shortfall() const override {
        return {kStatusShort, "MainPanelTitleNotPvpPoint", "SpecializationWarning_0088"};
    }
    void AfterLottery() override;

private:
    // Kept apart from the base's m_byChoice; SendLottery reads this one.
    uint8_t m_byPvpChoice = kChoiceOnce;
};
