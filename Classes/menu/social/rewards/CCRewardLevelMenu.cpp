/*
 * Lists the level rewards as cards and claims them by their record id. Create builds the cards
 * from a sorted copy of the level record, OnSelect sends the id behind the pressed button, and
 * RecvStatusClaim checks and stores the answer and rebuilds the cards. A successful claim then
 * also moves the tutorial on.
 */
#include "menu/social/rewards/CCRewardLevelMenu.h"

#include <algorithm>

#include "foundation/LanguageFormat.h"
#include "menu/cards/CRewardPaper.h"
#include "menu/guide/GuideManager.h"
#include "menu/social/rewards/RewardClaimAnswer.h"
#include "model/GameInfo.h"
#include "net/SocketPacket.h"

namespace {
const CCRewardListMenu::SLook kLook = {"TitleRewardLevel.png", "RewardLevelMenu_Title",
                                       "RewardLevelMenu_return", "RewardPanelTypeEvent.png"};
}

CCRewardLevelMenu::CCRewardLevelMenu() : CCRewardListMenu(kLook) {}

CCRewardLevelMenu* CCRewardLevelMenu::create(MenuManger* manager) {
    auto* menu = new CCRewardLevelMenu();
    menu->InitMenu(manager);
    return menu;
}

void CCRewardLevelMenu::Sort(std::vector<SLevelRewardInfo>& levels) {
    std::stable_sort(levels.begin(), levels.end(), [](const SLevelRewardInfo& a, const SLevelRewardInfo& b) {
        return a.m_byLevel < b.m_byLevel;
    });
    // Stability keeps the level order within a rank: levels 5, 10, 15, 20 with states 2, 0, 1, 1
    // end up as 15, 20, 10, 5.
    std::stable_sort(levels.begin(), levels.end(), [](const SLevelRewardInfo& a, const SLevelRewardInfo& b) {
        return StateRank(a.m_byState) < StateRank(b.m_byState);
    });
}

void CCRewardLevelMenu::OnMoveIn() {
    m_strSelectId.clear();
    MoveInShow();
}

void CCRewardLevelMenu::Create() {
    std::vector<SLevelRewardInfo> levels = GameInfo::s_gameInfo.m_userInfo.m_levelInfo.m_vecLevel;
    Sort(levels);
    for (const SLevelRewardInfo& level : levels) {
        // The key is the record id and not the level, so two rewards for the same level both get a
        // card as long as their ids differ.
        CRewardPaper* card = AddCard(level.m_strId);
        if (!card) continue;
        card->SetTitle(LanguageFormat::FormatKey("RewardLevelTitle_01", {std::to_string(level.m_byLevel)}));
        for (const SRewardItemInfo& item : level.m_vecItem) {
            card->AddIcon(item.m_byType, item.m_strId);
            // One above the record's state, so a claimed reward, state 2, gives the card state 3.
            card->SetState(level.m_byState + 1);
        }
    }
}

void CCRewardLevelMenu::OnSelect(void* sender) {
    std::string key;
    if (!FindKeyOfButton(sender, key)) return;
    m_strSelectId = key;
    auto* p = new SocketPacket();
    p->SetCommand(kCmdClaim);
    *p << m_strSelectId;
    SendClaim(p);
}

void CCRewardLevelMenu::OnRecvPacket(SocketPacket* packet) {
    if (!packet || packet->GetCommand() != kCmdClaim) return;
    SEventLevelInfo read;
    const bool claimed = RecvStatusClaim(
        packet, "CCRewardLevelMenu::RecvClaim",
        [&read](AnswerReader& in) { return RewardClaimAnswer::ReadSection(in, read); },
        [&read] { GameInfo::s_gameInfo.m_userInfo.m_levelInfo = read; });
    // The tutorial calls wait for success and come after the rebuild, when the old cards are gone
    // and the new ones stand in the list. By then OnMoveIn has cleared the selected id.
    if (!claimed) return;
    GuideManager::Instance()->DoCurGuide();
    GuideManager::Instance()->TriggerGuide();
}
