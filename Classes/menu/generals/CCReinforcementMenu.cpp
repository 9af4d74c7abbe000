/*
 * Lets the player pick a friend whose general joins a campaign battle, then starts that battle.
 * CreateRow maps each friend record to a row, ShowList sorts the records and hands their rows to
 * the manager's shared list, and OnEnded searches the map to turn a pressed button back into its
 * record. The choice is kept as a user id, which SendBattleBegin resolves again before sending.
 * The answer goes through OnRecvPacket to RecvBattleBegin, which updates the model, changes the
 * scene and has the stage list prepare the battle. Rows must leave the shared list before they are
 * deleted.
 */
#include "menu/generals/CCReinforcementMenu.h"

#include <algorithm>
#include <vector>

#include "engine/Log.h"
#include "foundation/QvoTimeUtil.h"
#include "menu/cards/CCGeneralHeadButton.h"
#include "menu/lists/CCMenuButtonList.h"
#include "menu/buttons/CCMenuSortButton.h"
#include "menu/buttons/CCMenuTopButton.h"
#include "menu/buttons/CCMenuTopTitle.h"
#include "menu/lists/CCPaperStageButton.h"
#include "menu/GameMenuHelpers.h"
#include "menu/MenuManger.h"
#include "menu/campaign/CCBattleSmallMenu.h"
#include "menu/campaign/SSmallMapLevInfo.h"
#include "menu/popups/CCGeneralCheckPopup.h"
#include "menu/popups/PopupParts.h"
#include "menu/social/friends/FriendScreenParts.h"
#include "model/GameInfo.h"
#include "model/HttpResSprite.h"
#include "model/SUserGeneralInfo.h"
#include "net/AnswerReader.h"
#include "net/SocketPacket.h"
#include "ui/buttons/CCMenuClickButton.h"
#include "ui/labels/CCFontShadowEx.h"

using popup_parts::Keep;

namespace {
// CreateRow stores the row's parts under these keys, and FindUserInfo finds the battle button and
// the head again by the same keys.
const char kBattleKey[] = "StagePaperBattle";
const char kHeadKey[] = "GeneralHead";
const char kNameKey[] = "FontName";
// Fractions keep the parts in proportion to the frame. In a row 400 wide and 100 high the head
// sits at x -144, the battle button at x 132, and the name at (-20, 15) in a box of 180 by 35.
constexpr float kHeadX = -0.36f;                  // of the row's width
constexpr float kBattleX = 0.33f;                 // of the row's width
constexpr float kNameX = -0.05f, kNameY = 0.15f;  // of the row's size
constexpr float kNameW = 0.45f, kNameH = 0.35f;   // of the row's size
constexpr float kNameSize = 26;
const engine::Color3B kNameColour(202, 156, 102);
}  // namespace

CCReinforcementMenu* CCReinforcementMenu::create(MenuManger* manager) {
    auto* menu = new CCReinforcementMenu();
    menu->Init(manager);
    return menu;
}

CCReinforcementMenu::CCReinforcementMenu() : m_warnings(this) {}

// DelList comes first because it also takes the rows out of the shared list. The title, back and
// sort buttons have other owners and are left alone.
CCReinforcementMenu::~CCReinforcementMenu() {
    DelList();
    delete m_pCard;
}

void CCReinforcementMenu::Init(MenuManger* manager) {
    CCGameMenu::Init(manager);
    m_strMenuId = kMenuId;
    m_pCard = CCGeneralCheckPopup::create(this, false, false, false, false, false, false);
    friend_parts::MakeTitle(this, "FrameTroop", "TitleChooseReinforcements.png", "ReinforcementMenu_Title",
                            "ReinforcementMenu_return", kBackTarget, m_pTopTitle, m_pBackButton);
    m_pSortButton = friend_parts::MakeSortButton(this, "ReinforcementMenu_Sort");
    // ShowList passes this x to InitMenuList, so the rows line up with the shared list. Without a
    // manager or a list, m_fListX keeps the value it had.
    if (CCMenuButtonList* list = manager ? manager->GetMenuList() : nullptr)
        m_fListX = list->GetRenderPositionX();
    // The parts stay hidden until OnMoveIn shows them.
    ShowParts(false);
}

void CCReinforcementMenu::ShowParts(bool show) {
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pTopTitle), show);
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pBackButton), show);
    popup_parts::Show(static_cast<CCMenuAnime*>(m_pSortButton), show);
}

void CCReinforcementMenu::OnMoveIn() {
    m_strMenuId = kMenuId;
    // Each visit starts with the flag at 0, so its first battle request is marked as not sent
    // before.
    m_bySentOnce = 0;
    ShowParts(true);
    ShowList(0);
    friend_parts::ShowTitlePanel(m_pMenuManger, true);
}

void CCReinforcementMenu::OnMoveOut() {
    // The rows go before the rest is hidden, so the shared list holds none of them when another
    // menu takes over.
    DelList();
    m_warnings.Close();
    if (m_pCard && m_pCard->IsShown()) m_pCard->OnHide();
    ShowParts(false);
    friend_parts::ShowTitlePanel(m_pMenuManger, false);
}

void CCReinforcementMenu::FixedUpdate() {
    m_warnings.FixedUpdate();
    if (m_pCard) m_pCard->FixedUpdate();
}

void CCReinforcementMenu::OnDrawRect() {
    if (m_pCard) m_pCard->OnDrawRect();
}

// ---- the friends ----

bool CCReinforcementMenu::IsFriend(const SOtherUserInfo* record) {
    // Only addresses are compared and the record is not dereferenced, so a map key left from an
    // earlier friend list can be tested here before it is used. Null gives false.
    const std::vector<SOtherUserInfo*>& friends = GameInfo::s_gameInfo.m_userInfo.m_vecFriend;
    return record && std::find(friends.begin(), friends.end(), record) != friends.end();
}

void CCReinforcementMenu::CheckReinforcement() {
    const SGameUserInfo& user = GameInfo::s_gameInfo.m_userInfo;
    // Before m_ullUseFriendEnd the current friend records still serve, and the next step runs at
    // once. The same happens without a manager, since there is nothing to send the refresh
    // through.
    if (!m_pMenuManger || QvoTimeUtil::GetTickCount() < user.m_ullUseFriendEnd) {
        GetReinforcement();
        return;
    }
    // The refresh replaces every friend record: no row may keep one.
    DelList();
    // The callback is registered before the request goes out, so it is in place whenever the
    // answer arrives.
    m_pMenuManger->SetRecvUpdataCallFunc(this, &CCReinforcementMenu::GetReinforcement);
    m_pMenuManger->SendUpdateUserInfo(GameInfo::kMaskFriends, kMenuId);
}

CCPaperStageButton* CCReinforcementMenu::CreateRow(SOtherUserInfo* record) {
    CCGameLayer* layer = m_pMenuManger ? m_pMenuManger->GetLayer(EPRIORITY_UI_15) : nullptr;
    // The record is checked before its name and general are read below.
    if (!layer || !IsFriend(record)) return nullptr;
    CCPaperStageButton* row = CCPaperStageButton::create("MainFriend", "FrameFriendPaperStar.png", layer);
    if (!row) return nullptr;
    row->SetManager(m_pMenuManger);
    row->SetOwnerId(kMenuId);
    row->SetChange(false);
    // The new row waits off screen. ShowList shows it and passes it to the shared list, which lays
    // it out.
    row->SetPosition(0, CCTransform::kHideOffset);
    const float w = row->GetWidth(), h = row->GetHeight();
    if (CCGeneralHeadButton* head =
            Keep(row, kHeadKey, CCGeneralHeadButton::create(layer, CCGeneralHeadButton::kHeadPortrait))) {
        head->OnInit(this, "");
        head->SetHeadInfo(record->m_pGeneral);
        head->SetLocalPos(kHeadX * w, 0);
        head->SetLocalZOrder(1);
    }
    if (CCMenuClickButton* battle =
            Keep(row, kBattleKey, CCMenuClickButton::create("FrameStage", "StageWordPanelGo.png", layer))) {
        battle->OnInit(this, "");
        battle->SetLocalPos(kBattleX * w, 0);
        battle->SetLocalZOrder(1);
    }
    if (CCFontShadowEx* name = popup_parts::MakeLabel(
            record->m_strName, kNameSize, engine::Size(kNameW * w, kNameH * h), kNameColour, layer)) {
        name->SetLocalPos(kNameX * w, kNameY * h);
        Keep<CCTransform>(row, kNameKey, name);
    }
    // A record has at most one row. The shared list may still hold the old one, so all rows are
    // taken out before it is deleted. The list then stays empty until the next ShowList call.
    auto old = m_mapUserRow.find(record);
    if (old != m_mapUserRow.end()) {
        TakeRowsFromSharedList();
        m_vecListButton.clear();
        delete old->second;
        old->second = row;
    } else {
        m_mapUserRow.emplace(record, row);
    }
    return row;
}

void CCReinforcementMenu::ShowList(int sort) {
    // Wraps any number into 0 to 4. From the last order, OnSortChange passes 5, which gives 0; -1
    // gives -1 % 5 = -1, then (-1 + 5) % 5 = 4. The second modulo is needed because C++ keeps the
    // sign of a negative remainder.
    m_nSortIndex = ((sort % kSortCount) + kSortCount) % kSortCount;
    if (m_pSortButton) m_pSortButton->OnChangeRes(m_resSort[m_nSortIndex]);
    std::vector<SOtherUserInfo*> records;
    // Records that are no longer friends are dropped here, because the sort reads the fields of
    // what it is given. Their rows stay in the map until DelList.
    for (const auto& entry : m_mapUserRow)
        if (IsFriend(entry.first)) records.push_back(entry.first);
    SortOtherUserInfo(m_nSortIndex, records);
    // The shared list is emptied before m_vecListButton is rebuilt in the new order.
    TakeRowsFromSharedList();
    m_vecListButton.clear();
    for (SOtherUserInfo* record : records) {
        CCPaperStageButton* row = m_mapUserRow[record];
        row->OnShow();
        m_vecListButton.push_back(row);
    }
    if (m_pMenuManger) m_pMenuManger->InitMenuList(m_vecListButton, m_fListX, false, 0);
}

void CCReinforcementMenu::OnSortChange() {
    ShowList(m_nSortIndex + 1);
}

SOtherUserInfo* CCReinforcementMenu::FindUserInfo(const CCListButton* row) const {
    // The row pointer is only compared. A row whose record has left the friend list gives null
    // rather than an outdated record.
    for (const auto& entry : m_mapUserRow)
        if (entry.second == row && row) return IsFriend(entry.first) ? entry.first : nullptr;
    return nullptr;
}

SOtherUserInfo* CCReinforcementMenu::FindUserInfo(const CCMenuClickButton* battle) const {
    for (const auto& entry : m_mapUserRow)
        if (battle && entry.second->GetChild(kBattleKey) == battle)
            return IsFriend(entry.first) ? entry.first : nullptr;
    return nullptr;
}

SOtherUserInfo* CCReinforcementMenu::FindUserInfo(const CCGeneralHeadButton* head) const {
    for (const auto& entry : m_mapUserRow)
        if (head && entry.second->GetChild(kHeadKey) == head)
            return IsFriend(entry.first) ? entry.first : nullptr;
    return nullptr;
}

void CCReinforcementMenu::DelList() {
    TakeRowsFromSharedList();
    m_vecListButton.clear();
    for (auto& entry : m_mapUserRow) delete entry.second;
    m_mapUserRow.clear();
    for (auto& entry : m_mapRowPhoto) {
        // Taking the photo off its parent comes first, then release gives up the reference this
        // menu retained.
        entry.second->removeFromParent();
        entry.second->release();
    }
    m_mapRowPhoto.clear();
}

// ---- buttons ----

void CCReinforcementMenu::OnEnded(void* sender, std::string targetId) {
    if (!sender) return;
    if (m_warnings.IsOpen()) {
        // The title and the OK state are read before the box handles the press, so the decision
        // below does not depend on what the box keeps afterwards. OK on the power or account
        // warning leads to the party menu; on the leader power warning it does not.
        const std::string title = m_warnings.GetTitleKey();
        const bool ok = m_warnings.IsOk(sender);
        if (m_warnings.OnEnded(sender)) {
            if (ok && (title == kPower.title || title == kAccount.title) && m_pMenuManger)
                m_pMenuManger->OnButtonClick(kPartyButton);
            return;
        }
    }
    // The sender's type is unknown here. Both casts serve only to compare the pointer with the
    // children of the rows, so a sender of another type simply finds no record and falls through
    // to the base class.
    if (SOtherUserInfo* record = FindUserInfo(static_cast<const CCMenuClickButton*>(sender))) {
        // The id outlives the record, so SendBattleBegin can look the friend up again, also when
        // the request is repeated. A friend without a general leaves m_strReinforcement empty.
        m_unChosenId = record->m_unUserId;
        GameInfo::s_gameInfo.m_userInfo.m_strReinforcement =
            record->m_pGeneral ? record->m_pGeneral->m_strGeneralId : std::string();
        SendBattleBegin();
        return;
    }
    if (SOtherUserInfo* record = FindUserInfo(static_cast<const CCGeneralHeadButton*>(sender))) {
        if (m_pCard && record->m_pGeneral) {
            m_pCard->SetGeneralInfo(record->m_pGeneral);
            m_pCard->OnMoveIn();
        }
        return;
    }
    if (!targetId.empty()) CCGameMenu::OnEnded(sender, targetId);
}

// ---- battle begin ----

CCBattleSmallMenu* CCReinforcementMenu::StageList() const {
    // The cast gives null when the menu under this id is missing or of another type, so callers
    // must check the result.
    return m_pMenuManger ? dynamic_cast<CCBattleSmallMenu*>(m_pMenuManger->GetGameMenu(kBackTarget))
                         : nullptr;
}

void CCReinforcementMenu::SendBattleBegin() {
    CCBattleSmallMenu* stages = StageList();
    const SOtherUserInfo* chosen = GameInfo::s_gameInfo.GetFriendInfo(m_unChosenId);
    // Both are needed for the packet: the stage list supplies the stage number and the friend
    // supplies the user id.
    if (!stages || !chosen) {
        engine::log("---CCReinforcementMenu::SendBattleBegin: %s, nothing sent",
                    stages ? "the chosen friend is gone" : "no stage list");
        m_warnings.ShowError();
        return;
    }
    auto* packet = new SocketPacket();
    packet->SetCommand(kCmdBattleBegin);
    // The order of the fields is fixed: the sent-before byte, the stage number in 16 bits, then
    // the user id.
    PutByte(*packet, m_bySentOnce);
    *packet << static_cast<uint16_t>(SSmallMapLevInfo::StageNumber(stages->GetSelectId()));
    *packet << chosen->m_unUserId;
    // The method passes itself as the repeat step, so a repeat builds a new packet from the
    // current choice. The flag changes to 1 only after kSent; later requests of this visit then
    // carry 1.
    if (SendWithRepeat(packet, &CCReinforcementMenu::SendBattleBegin) == ESendResult::kSent) m_bySentOnce = 1;
}

void CCReinforcementMenu::OnRecvPacket(SocketPacket* packet) {
    // The stage list answers the same command: only the current menu acts on it.
    if (!packet || !m_pMenuManger || m_pMenuManger->GetCurMenuId() != m_strMenuId) return;
    if (packet->GetCommand() == kCmdBattleBegin) RecvBattleBegin(packet);
}

void CCReinforcementMenu::KeepReinforcement() {
    GameInfo& model = GameInfo::s_gameInfo;
    const SOtherUserInfo* chosen = model.GetFriendInfo(m_unChosenId);
    model.m_unReinforceId = m_unChosenId;
    // If the friend has gone by the time the answer arrives, the id is still kept, with an empty
    // name and level 0. The cast cuts off the fraction, so level 12.9 becomes 12.
    model.m_strReinforceName = chosen ? chosen->m_strName : std::string();
    model.m_nReinforceLevel = chosen ? static_cast<int>(chosen->m_fLevel) : 0;
}

void CCReinforcementMenu::RecvBattleBegin(SocketPacket* packet) {
    AnswerReader in(*packet, "CCReinforcementMenu::RecvBattleBegin");
    const uint8_t status = in.Status();
    if (status == kStatusPower) {
        m_warnings.Show(kPower);
        return;
    }
    if (status == kStatusLeaderPower) {
        m_warnings.Show(kLeaderPower);
        return;
    }
    // Status 2 and 3 have been dealt with above; whatever else is not 1, including 0, shows the
    // account warning.
    if (status != kStatusOk) {
        m_warnings.Show(kAccount);
        return;
    }
    uint8_t flag = 0;
    uint32_t powerCD = 0;
    in >> flag >> powerCD;
    // Both values are checked before the model is touched, so an answer that is too short changes
    // nothing.
    if (!in) {
        m_warnings.ShowError();
        return;
    }
    GameInfo& model = GameInfo::s_gameInfo;
    SGameUserInfo& user = model.m_userInfo;
    model.m_bAutoAllowed = flag != 0;
    user.SetPowerCD(static_cast<int>(powerCD));
    KeepReinforcement();
    CCBattleSmallMenu* stages = StageList();
    const SSmallMapLevInfo* stage = stages ? stages->FindMapInfo(stages->GetSelectId()) : nullptr;
    // The power is lowered locally by the stage's cost and stops at 0: with 5 left and a cost of 6
    // it becomes 0, not -1. If the stage is not found, it stays as it was.
    if (stage) user.m_nPower = std::max(0, user.m_nPower - stage->m_nActionPonit);
    model.m_bChanged = 1;
    if (m_pMenuManger) m_pMenuManger->OnChangeScene(kBattleScene);
    UpdateInfo();
}

void CCReinforcementMenu::UpdateInfo() {
    // The stage list prepares the battle of its current stage: the stage id and the five team generals.
    if (CCBattleSmallMenu* stages = StageList())
        stages->UpdateInfo();
    else
        engine::log("---CCReinforcementMenu::UpdateInfo: no stage list, the battle is not prepared");
}
