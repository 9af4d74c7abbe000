/*
 * Lists the event rewards from a list requested anew on entry. OnMoveIn sends the request and
 * draws no cards; RecvList stores the answer and then calls MoveInShow, which builds them through
 * Create. A claim answer opens the reward-got box, and its OK reaches OnRewardGot, which moves out
 * and in and so requests the list again.
 */
#include "menu/social/rewards/CCRewardEventMenu.h"

#include "engine/Log.h"
#include "foundation/tables/CGameTable.h"
#include "menu/cards/CRewardPaper.h"
#include "menu/social/rewards/RewardClaimAnswer.h"
#include "model/GameInfo.h"
#include "net/SocketPacket.h"

namespace {
const CCRewardListMenu::SLook kLook = {"TitleRewardEvent.png", "RewardEventMenu_Title",
                                       "RewardEventMenu_return", "RewardPanelTypeEvent.png"};
// Create takes no state from the event record, so its cards share this fixed one and need no
// sorting by state.
constexpr int kEventCardState = CRewardPaper::kClaimActive;
}  // namespace

CCRewardEventMenu::CCRewardEventMenu() : CCRewardListMenu(kLook) {}

CCRewardEventMenu* CCRewardEventMenu::create(MenuManger* manager) {
    auto* menu = new CCRewardEventMenu();
    menu->InitMenu(manager);
    return menu;
}

void CCRewardEventMenu::OnMoveIn() {
    // Set here because MoveInShow runs only once the list has arrived; RecvList uses it to tell
    // whether the menu is still open.
    m_bIn = true;
    auto* p = new SocketPacket();
    p->SetCommand(kCmdList);
    PutByte(*p, 1);
    SendWithRefresh(p, GameInfo::kMaskBase, "PARTY");
    GameInfo::s_gameInfo.m_userInfo.m_otherInfo.m_bNew = 0;
}

void CCRewardEventMenu::Create() {
    for (const SOtherRewardInfo& other : GameInfo::s_gameInfo.m_userInfo.m_otherInfo.m_vecOther) {
        CRewardPaper* card = AddCard(other.m_strId);
        if (!card) continue;
        card->SetTitle(CGameTable::s_gameTable.FindLanguage(other.m_strTitle));
        for (const SRewardItemInfo& item : other.m_vecItem) {
            card->AddIcon(item.m_byType, item.m_strId);
            card->SetState(kEventCardState);
        }
    }
}

void CCRewardEventMenu::OnSelect(void* sender) {
    std::string key;
    if (!FindKeyOfButton(sender, key)) return;
    m_strSelectId = key;
    auto* p = new SocketPacket();
    p->SetCommand(kCmdClaim);
    *p << m_strSelectId;
    SendClaim(p);
}

void CCRewardEventMenu::OnRecvPacket(SocketPacket* packet) {
    if (!packet) return;
    if (packet->GetCommand() == kCmdList) RecvList(packet);
    if (packet->GetCommand() == kCmdClaim) RecvClaim(packet);
}

void CCRewardEventMenu::RecvList(SocketPacket* packet) {
    AnswerReader in(*packet, "CCRewardEventMenu::RecvList");
    SGameUserInfo& user = GameInfo::s_gameInfo.m_userInfo;
    const uint8_t isNew = user.m_otherInfo.m_bNew;
    if (!RewardClaimAnswer::ReadSection(in, user.m_otherInfo)) {
        engine::log("--CCRewardEventMenu: the event list is cut short, the records are kept");
        return;
    }
    user.m_otherInfo.m_bNew = isNew;  // not on the wire
    // An answer that arrives after the player has left still updates the records, but must not
    // bring the cards and title up over another menu.
    if (!m_bIn) return;
    m_strSelectId.clear();
    MoveInShow();
}

void CCRewardEventMenu::RecvClaim(SocketPacket* packet) {
    AnswerReader in(*packet, "CCRewardEventMenu::RecvClaim");
    const SRewardClaim claim = RewardClaimAnswer::Read(in, GameInfo::s_gameInfo.m_userInfo, m_pMenuManger);
    // This answer has no status byte: a whole claim with flags other than 0 counts as success.
    // With flags 0, or when cut short, no box opens.
    if (claim.whole && claim.flags != 0) m_warnings.Show(kRewardGot);
}

void CCRewardEventMenu::OnRewardGot() {
    Rebuild();
    // Runs after Rebuild, because the move out hides the flash.
    SucceFlash();
}
