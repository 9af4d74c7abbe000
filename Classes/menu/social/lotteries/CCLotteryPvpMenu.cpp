/*
 * Runs the duel-point draw on top of the base: OnEnded stores which button was pressed,
 * SendLottery sends that choice, and OnLottery applies the answer to the shared model.
 */
#include "menu/social/lotteries/CCLotteryPvpMenu.h"

#include "foundation/QvoTimeUtil.h"
#include "menu/MenuManger.h"
#include "menu/social/lotteries/CCLotteryMenuEx.h"
#include "model/GameInfo.h"

CCLotteryPvpMenu* CCLotteryPvpMenu::create(MenuManger* manager) {
    // The object is complete before InitMenu runs, so virtual calls made there reach this class.
    auto* menu = new CCLotteryPvpMenu();
    menu->InitMenu(manager);
    return menu;
}

void CCLotteryPvpMenu::OnEnded(void* sender, std::string targetId) {
    if (sender && (sender == GetOnceButton() || sender == GetTenButton()))
        m_byPvpChoice = sender == GetOnceButton() ? kChoiceOnce : kChoiceTen;
    CCLotteryNormalMenu::OnEnded(sender, targetId);
}

void CCLotteryPvpMenu::SendLottery() {
    SendDraw(kCmdDraw, m_byPvpChoice);
}

void CCLotteryPvpMenu::OnLottery(const lottery_answers::SDrawAnswer& answer) {
    GameInfo& model = GameInfo::s_gameInfo;
    // The seconds count from the tick stored beside them, so both are written before the hub
    // resets its countdown.
    if (answer.free) {
        model.m_nDuelFreeSeconds = static_cast<int>(answer.seconds);
        model.m_ullDuelFreeTick = QvoTimeUtil::GetTickCount();
        if (auto* hub =
                m_pMenuManger ? dynamic_cast<CCLotteryMenuEx*>(m_pMenuManger->GetGameMenu(kHubId)) : nullptr)
            hub->ResetPvpFreeTime();
    }
    model.m_userInfo.m_dDuelPoints -= answer.cost;
}

void CCLotteryPvpMenu::AfterLottery() {
    if (m_pMenuManger) m_pMenuManger->UpdateNumberInfo();
}
