/*
 * Decides whether a press may start a premium draw and books the answer when it comes. OnEnded
 * weighs the premium balance against the price and either sends the draw or shows the shortfall;
 * other presses go to the base menu. OnLottery writes the answer into the shared GameInfo.
 */
#include "menu/social/lotteries/CCLotteryGodMenu.h"

#include "foundation/QvoTimeUtil.h"
#include "menu/MenuManger.h"
#include "menu/guide/NodeManager.h"
#include "menu/guide/GuideManager.h"
#include "menu/buttons/CCMenuOnEndedButton.h"
#include "menu/popups/CCGeneralCheckPopup.h"
#include "menu/social/lotteries/CCLotteryMenuEx.h"
#include "model/GameInfo.h"

CCLotteryGodMenu* CCLotteryGodMenu::create(MenuManger* manager) {
    auto* menu = new CCLotteryGodMenu();
    menu->InitMenu(manager);
    if (menu->GetCard()) GuideManager::Instance()->AddRootNode("GodGeneralCheckPopup", menu->GetCard(), menu);
    return menu;
}

void CCLotteryGodMenu::OnEnded(void* sender, std::string targetId) {
    const double premium = GameInfo::s_gameInfo.m_userInfo.m_dPremium;
    if (sender && sender == GetOnceButton()) {
        m_byChoice = kChoiceOnce;
        // With the countdown at 0 a balance of 0 is enough; with 60 seconds left, 279 shows the
        // shortfall and 280 sends.
        if (HubPremiumSeconds() <= 0 || premium >= kOncePrice) {
            SendLottery();
        } else {
            ShowShortfall();
        }
        return;
    }
    if (sender && sender == GetTenButton()) {
        m_byChoice = kChoiceTen;
        // The countdown plays no part here: 2679 falls short, 2680 sends.
        if (premium < kTenPrice) {
            ShowShortfall();
        } else {
            SendLottery();
        }
        return;
    }
    CCLotteryNormalMenu::OnEnded(sender, targetId);
}

void CCLotteryGodMenu::OnLottery(const lottery_answers::SDrawAnswer& answer) {
    GameInfo& model = GameInfo::s_gameInfo;
    model.m_nPremiumDrawCount = answer.draws;
    // The seconds and the tick of their arrival are stored before the hub resets its free time. An
    // answer that is not free leaves both as they were.
    if (answer.free) {
        model.m_nPremiumFreeSeconds = static_cast<int>(answer.seconds);
        model.m_ullPremiumFreeTick = QvoTimeUtil::GetTickCount();
        if (auto* hub =
                m_pMenuManger ? dynamic_cast<CCLotteryMenuEx*>(m_pMenuManger->GetGameMenu(kHubId)) : nullptr)
            hub->ResetGodFreeTime();
    }
    model.m_userInfo.m_dPremium -= answer.cost;
}

void CCLotteryGodMenu::AfterLottery() {
    if (m_pMenuManger) m_pMenuManger->UpdateNumberInfo();
}
