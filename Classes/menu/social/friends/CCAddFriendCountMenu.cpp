/*
 * Sells a larger friend limit through a capacity popup. OnMoveIn fills and opens the popup; its OK
 * button hides it, checks the premium locally and then either sends the request or shows a
 * warning. The answer arrives in OnRecvPacket, which on success writes the new premium and limit
 * into the shared player record and goes back to "JADE". OnEnded sorts the presses: popup buttons
 * first, then the warning box, then ordinary menu targets.
 */
#include "menu/social/friends/CCAddFriendCountMenu.h"

#include "engine/Log.h"
#include "foundation/tables/CGameTable.h"
#include "menu/lists/CCMenuButtonList.h"
#include "menu/buttons/CCMenuPopupButton.h"
#include "menu/boxes/CCWarnBagFullPopup.h"
#include "menu/MenuManger.h"
#include "menu/social/SocialAnswers.h"
#include "model/GameInfo.h"
#include "net/AnswerReader.h"
#include "net/SocketPacket.h"

namespace {
// Must equal social_answers::kStatusOk, by which ReadAddFriendCount decides whether the premium
// and limit follow.
constexpr uint8_t kStatusOk = 1;
}  // namespace

CCAddFriendCountMenu* CCAddFriendCountMenu::create(MenuManger* manager) {
    auto* menu = new CCAddFriendCountMenu();
    menu->Init(manager);
    return menu;
}

CCAddFriendCountMenu::CCAddFriendCountMenu() : m_warnings(this) {}

CCAddFriendCountMenu::~CCAddFriendCountMenu() {
    delete m_pPopup;
}

void CCAddFriendCountMenu::Init(MenuManger* manager) {
    CCGameMenu::Init(manager);
    SMenuResources icon, word;
    icon.m_strPlist = word.m_strPlist = "MainPanel";
    icon.m_strFrame = "MainPanelIconFriend.png";
    word.m_strFrame = "MainPanelWordFriendExpansion.png";
    m_pPopup = CCWarnBagFullPopup::create(
        this, CGameTable::s_gameTable.FindLanguage("MainPanelTitleFriendExpansion"), icon, word);
    // The popup stays hidden until OnMoveIn has put the current count and limit into it.
    if (m_pPopup) m_pPopup->OnHide();
}

void CCAddFriendCountMenu::FixedUpdate() {
    m_warnings.FixedUpdate();
    if (m_pPopup) m_pPopup->FixedUpdate();
}

void CCAddFriendCountMenu::OnMoveIn() {
    m_strReturn = "JADE";
    const SGameUserInfo& user = GameInfo::s_gameInfo.m_userInfo;
    if (!m_pPopup) return;
    m_pPopup->SetValue(user.GetCurFriendCount(), user.GetMaxFriendCount());
    m_pPopup->OnMoveIn();
}

void CCAddFriendCountMenu::OnMoveOut() {
    if (m_pMenuManger && m_pMenuManger->GetMenuList()) m_pMenuManger->GetMenuList()->RemoveOldButton();
    // OK and Cancel have already hidden the popup, so it is hidden here only when the menu is left
    // another way.
    if (m_pPopup && m_pPopup->IsShown()) m_pPopup->OnHide();
    m_warnings.Close();
}

void CCAddFriendCountMenu::OnEnded(void* sender, std::string targetId) {
    // The sender is tested for null so that it cannot match a missing button.
    if (m_pPopup && sender && sender == m_pPopup->GetOkButton()) {
        m_pPopup->OnHide();
        // With 49 premium nothing is sent and the warning appears; with 50 the request goes out.
        if (GameInfo::s_gameInfo.EnoughRMB(kPrice))
            SendAddFriendCount();
        else
            m_warnings.Show(kNoPremium);
        return;
    }
    if (m_pPopup && sender && sender == m_pPopup->GetCancelButton()) {
        m_pPopup->OnHide();
        ChangeToMenu(m_strReturn);
        return;
    }
    // Read before the warning box handles the press, since closing it could lose the title that
    // tells this warning from the others.
    const bool noPremium = m_warnings.IsOpen() && m_warnings.GetTitleKey() == kNoPremium.title;
    if (m_warnings.OnEnded(sender)) {
        if (noPremium) ChangeToMenu("RMB_SHOP");
        return;
    }
    if (!targetId.empty()) CCGameMenu::OnEnded(sender, targetId);
}

void CCAddFriendCountMenu::SendAddFriendCount() {
    // The request carries the limit the player has now, not the one it buys.
    auto* packet = new SocketPacket();
    packet->SetCommand(kCmdAddFriendCount);
    *packet << static_cast<uint16_t>(GameInfo::s_gameInfo.m_userInfo.GetMaxFriendCount());
    // A lost answer leaves it open whether the purchase went through, so the base values are
    // fetched again instead of repeating the request, which could buy twice.
    SendWithRefresh(packet, GameInfo::kMaskBase, "PARTY");
}

void CCAddFriendCountMenu::OnRecvPacket(SocketPacket* packet) {
    if (packet && packet->GetCommand() == kCmdAddFriendCount) RecvAddFriendCount(packet);
}

void CCAddFriendCountMenu::RecvAddFriendCount(SocketPacket* packet) {
    social_answers::SAddFriendCountAnswer answer;
    AnswerReader in(*packet, "CCAddFriendCountMenu::RecvAddFriendCount");
    const bool whole = social_answers::ReadAddFriendCount(in, answer);
    // Status is tested before completeness: a cut answer with status 1 still reports a purchase,
    // so it gets the error box and not a refusal text.
    if (answer.status == kStatusOk) {
        if (!whole) {
            engine::log("---CCAddFriendCountMenu::RecvAddFriendCount: short answer, the limit is kept");
            m_warnings.ShowError();
            return;
        }
        SGameUserInfo& user = GameInfo::s_gameInfo.m_userInfo;
        // Both values are taken from the answer, not worked out from kPrice, so the client follows
        // the server's figures.
        user.m_dPremium = answer.premium;
        user.m_dFriendLimit = answer.limit;
        if (m_pMenuManger) m_pMenuManger->UpdateNumberInfo();
        GameInfo::s_gameInfo.m_audio.PlaySound("but008");
        ChangeToMenu("JADE");
        return;
    }
    // A cut answer counts as status 0. Status 2 stands for a limit already at its maximum and 3
    // for too little premium, whose warning leads to the shop through OnEnded.
    m_warnings.ShowStatus(whole ? answer.status : 0, {kAtMax, kNoPremium});
}
