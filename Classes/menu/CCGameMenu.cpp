/*
 * Routes a menu's clicks and requests through the manager that Init stored. A click ends either in
 * ChangeToMenu or in the menu's own OnEnded. A request goes through SendPacket, which compares it
 * with the last awaited command, adds the tutorial trailer and hands it to the manager; only a
 * successful awaited send updates that record. The refresh helper calls SendPacket first and
 * registers its time-out callback on the manager only when the result is kSent.
 */
#include "menu/CCGameMenu.h"

#include <algorithm>

#include "engine/Log.h"
#include "foundation/StringUtil.h"
#include "menu/lists/CCListButton.h"
#include "menu/lists/CCMenuButtonList.h"
#include "menu/guide/GuideManager.h"
#include "menu/guide/LockManager.h"
#include "menu/MenuManger.h"
#include "model/GameInfo.h"
#include "model/SBaseBufInfo.h"
#include "net/SocketPacket.h"
#include "ui/pictures/CCMenuAnime.h"

namespace {
const char kSortSheet[] = "MainUI";
// The position here is the index into m_resSort. Raising kSortFrameCount without adding a name
// would leave a null pointer for the constructor to copy.
const char* const kSortFrames[CCGameMenu::kSortFrameCount] = {
    "FrameButtonQuality.png", "FrameButtonLV.png",  "FrameButtonNationality.png",
    "FrameButtonGet.png",     "FrameButtonExp.png", "FrameButtonPrice.png"};
}  // namespace

CCGameMenu::CCGameMenu() {
    for (int i = 0; i < kSortFrameCount; ++i) {
        m_resSort[i].m_strPlist = kSortSheet;
        m_resSort[i].m_strFrame = kSortFrames[i];
    }
}

// Rows are deleted here, so a menu whose rows may still be in the shared list must call
// TakeRowsFromSharedList before this point.
CCGameMenu::~CCGameMenu() {
    delete m_pTitle;
    m_pTitle = nullptr;
    for (CCListButton* row : m_vecListButton) delete row;
    m_vecListButton.clear();
    m_vecOtherAnime.clear();
    m_mapChild.clear();
}

void CCGameMenu::OnEnded(void*, std::string targetId) {
    ChangeToMenu(targetId);
}

void CCGameMenu::ChangeToMenu(const std::string& targetId) {
    // No target changes nothing: a button without a target whose press has already switched screens must
    // not store this menu as current again over the screen now shown.
    if (!m_pMenuManger || targetId.empty()) return;
    m_pMenuManger->SetCurMenuId(m_pMenuManger->OnChangeMenu(m_strMenuId, targetId));
}

void CCGameMenu::OnClickButton(CCMenuClickButton* button, const std::string& targetId) {
    if (targetId.empty()) {
        // The base OnEnded does nothing with an empty target, so such a button has an effect only
        // in a menu that overrides it.
        OnEnded(button, "");
    } else {
        ChangeToMenu(targetId);
    }
}

CCTransform* CCGameMenu::GetChild(std::string key) {
    auto it = m_mapChild.find(key);
    return it == m_mapChild.end() ? nullptr : it->second;
}

CCGameLayer* CCGameMenu::GetManagerLayer(int priority) const {
    return m_pMenuManger ? m_pMenuManger->GetLayer(priority) : nullptr;
}

bool CCGameMenu::AddChild(const std::string& key, CCTransform* child) {
    return m_mapChild.emplace(key, child).second;
}

void CCGameMenu::Update() {
    FixedUpdate();
    GuideManager::Instance()->SetGuideRect();
    LockManager::Instance()->DoLock();
}

void CCGameMenu::MoveInGuide() {
    engine::log("---------CCGameMenu::MoveInGuide------------");
    // While the month reward is showing, both the tutorial step and the lock update are skipped.
    if (m_pMenuManger && m_pMenuManger->IsMonthRewardShowing()) return;
    GuideManager::Instance()->DoCurGuide();
    GuideManager::Instance()->TriggerGuide();
    LockManager::Instance()->UpdateLock(static_cast<int>(GameInfo::s_gameInfo.m_userInfo.m_dLevel));
}

void CCGameMenu::OtherShow() {
    for (CCMenuAnime* anime : m_vecOtherAnime) anime->OnShow();
}

void CCGameMenu::OtherHide() {
    for (CCMenuAnime* anime : m_vecOtherAnime) anime->OnHide();
}

bool CCGameMenu::Find(CCListButton* button) const {
    return button &&
           std::find(m_vecListButton.begin(), m_vecListButton.end(), button) != m_vecListButton.end();
}

// Flag 0 adds one byte; flag 1 with step 7 adds the two bytes 1 and 7.
void CCGameMenu::SendNextGuide(SocketPacket* packet) {
    uint8_t flag = 0, step = 255;
    GuideManager::Instance()->SendNextGuide(flag, step);
    PutByte(*packet, flag);
    if (flag != 0) PutByte(*packet, step);
}

ESendResult CCGameMenu::SendPacket(SocketPacket* packet, bool await) {
    if (!packet) return ESendResult::kFailed;
    const int16_t command = static_cast<int16_t>(packet->GetCommand());
    // The wall clock is kept to 32 bits: the difference is taken across its wrap.
    const int now = millisecondNow();
    const int since = MillisecondsBetween(static_cast<int>(m_llLastSendTime), now);
    // With a last awaited send at 1000 ms, the same command at 1499 is dropped and at 1500 goes
    // out. A negative difference, as after the clock is set back, lets the request pass.
    if (command == m_sLastCommand && since >= 0 && since <= kRepeatGuardMs) {
        engine::log("---CCGameMenu::SendPacket: command %d again after %d ms, dropped", command, since);
        delete packet;
        return ESendResult::kDropped;
    }
    // Placed after the repeat test so that a dropped packet never asks the guide manager for a
    // step.
    SendNextGuide(packet);
    if (!m_pMenuManger) {
        engine::log("---CCGameMenu::SendPacket: menu \"%s\" has no manager, command %d not sent",
                    m_strMenuId.c_str(), command);
        delete packet;
        return ESendResult::kFailed;
    }
    // A failed send leaves the repeat record untouched, so trying the same command again at once
    // is not dropped because of it.
    if (m_pMenuManger->SendPacket(packet, await) < 0) {
        m_pMenuManger->HideConnectPanel();
        return ESendResult::kFailed;
    }
    // An unawaited send leaves the record alone, while a different awaited command replaces it and
    // lets the earlier one through again.
    if (await) {
        m_sLastCommand = command;
        m_llLastSendTime = now;
    } else {
        m_pMenuManger->HideConnectPanel();
    }
    return ESendResult::kSent;
}

ESendResult CCGameMenu::SendWithRefresh(SocketPacket* packet, uint32_t mask, const std::string& targetId) {
    const ESendResult result = SendPacket(packet, true);
    // After a dropped repeat, the callback registered for the request still under way stays in
    // place.
    if (result == ESendResult::kSent && m_pMenuManger) {
        m_pMenuManger->SetRefresh(mask, targetId);
        m_pMenuManger->SetSendCallFunc(m_pMenuManger,
                                       static_cast<void (MenuManger::*)()>(&MenuManger::SendUpdateUserInfo));
    }
    return result;
}

void CCGameMenu::RegisterRepeat(std::function<void()> repeat) {
    if (m_pMenuManger && repeat) m_pMenuManger->SetSendCallFunc(std::move(repeat));
}

void CCGameMenu::SendCallFunc() {
    if (m_sendCallFunc) {
        // The callback is moved out and the member cleared before the call, so it runs once and
        // may register a successor without losing it.
        const std::function<void()> call = std::move(m_sendCallFunc);
        m_sendCallFunc = nullptr;
        call();
        return;
    }
    if (!m_pMenuManger) return;
    m_pMenuManger->SetCurMenuId("");
    m_pMenuManger->OnButtonClick("PARTY");
}

void CCGameMenu::TakeRowsFromSharedList() {
    CCMenuButtonList* list = m_pMenuManger ? m_pMenuManger->GetMenuList() : nullptr;
    if (!list) return;
    for (CCListButton* row : list->GetRows()) {
        if (std::find(m_vecListButton.begin(), m_vecListButton.end(), row) != m_vecListButton.end()) {
            // One shared row is enough to empty the list. The return must follow directly, because
            // the loop is still walking the rows being removed.
            list->RemoveOldButton();
            return;
        }
    }
}
