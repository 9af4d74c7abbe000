/*
 * Lists the sign-in rewards as cards and claims one day at a time. Create turns a sorted copy of
 * the month record into cards keyed by the day number; OnSelect turns the pressed button back into
 * that number and sends it. The answer goes through RecvStatusClaim, which stores the new month
 * record before the cards are rebuilt from it.
 */
#include "menu/social/rewards/CCRewardDailyMenu.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "foundation/LanguageFormat.h"
#include "menu/cards/CRewardPaper.h"
#include "menu/social/rewards/RewardClaimAnswer.h"
#include "model/GameInfo.h"
#include "net/SocketPacket.h"

namespace {
const CCRewardListMenu::SLook kLook = {"TitleRewardDaily.png", "RewardDailyMenu_Title",
                                       "RewardDailyMenu_return", "RewardPanelTypeDaily.png"};
}

CCRewardDailyMenu::CCRewardDailyMenu() : CCRewardListMenu(kLook) {}

CCRewardDailyMenu* CCRewardDailyMenu::create(MenuManger* manager) {
    auto* menu = new CCRewardDailyMenu();
    menu->InitMenu(manager);
    return menu;
}

void CCRewardDailyMenu::Sort(std::vector<SMonthRewardInfo>& days) {
    std::stable_sort(days.begin(), days.end(), [](const SMonthRewardInfo& a, const SMonthRewardInfo& b) {
        return a.m_byDay < b.m_byDay;
    });
    // The second pass must be stable to keep the day order within a rank: days 1 to 4 with states
    // 2, 1, 0, 1 end up as 2, 4, 3, 1.
    std::stable_sort(days.begin(), days.end(), [](const SMonthRewardInfo& a, const SMonthRewardInfo& b) {
        return StateRank(a.m_byState) < StateRank(b.m_byState);
    });
}

void CCRewardDailyMenu::OnMoveIn() {
    m_bySelectDay = 0;
    MoveInShow();
}

void CCRewardDailyMenu::Create() {
    std::vector<SMonthRewardInfo> days = GameInfo::s_gameInfo.m_userInfo.m_monthInfo.m_vecMonth;
    Sort(days);
    for (const SMonthRewardInfo& day : days) {
        CRewardPaper* card = AddCard(std::to_string(day.m_byDay));
        if (!card) continue;
        for (const SRewardItemInfo& item : day.m_vecItem) {
            card->AddIcon(item.m_byType, item.m_strId);
            // The card's states are numbered one above the record's: a claimable day, state 1,
            // gives the card state 2.
            card->SetState(day.m_byState + 1);
            card->SetTitle(LanguageFormat::FormatKey("RewardDailyTitle_01", {std::to_string(day.m_byDay)}));
        }
    }
}

void CCRewardDailyMenu::OnSelect(void* sender) {
    std::string key;
    if (!FindKeyOfButton(sender, key)) return;
    m_bySelectDay = static_cast<uint8_t>(std::atoi(key.c_str()));
    auto* p = new SocketPacket();
    p->SetCommand(kCmdClaim);
    PutByte(*p, m_bySelectDay);
    SendClaim(p);
}

void CCRewardDailyMenu::OnRecvPacket(SocketPacket* packet) {
    if (!packet || packet->GetCommand() != kCmdClaim) return;
    // Both lambdas share this copy, and RecvStatusClaim runs them before it returns, so the
    // reference stays valid. A claim cut short after the section leaves the stored month
    // untouched.
    SEventMonthInfo read;
    RecvStatusClaim(
        packet, "CCRewardDailyMenu::RecvClaim",
        [&read](AnswerReader& in) { return RewardClaimAnswer::ReadSection(in, read); },
        [&read] { GameInfo::s_gameInfo.m_userInfo.m_monthInfo = read; });
}
