/*
 * Runs the tutorial as a state machine over table rows keyed by big step and step. TriggerGuide
 * takes a waiting row to triggered once its menu is on screen and the level is reached,
 * SetGuideRect draws the overlay once the target is ready, and DoCurGuide moves to the next row
 * and back to waiting. Each of them advances the machine only from the state the one before
 * leaves, so they have to come in that order. Progress goes out through SendSaveGuide, and a save
 * that could not be sent is kept and repeated from SetGuideRect.
 */
#include "menu/guide/GuideManager.h"

#include <cstdio>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "foundation/QvoTimeUtil.h"
#include "foundation/tables/CGameTable.h"
#include "foundation/tables/CNewPlayerGuideTable.h"
#include "menu/CCGameMenu.h"
#include "menu/guide/CCGuideHost.h"
#include "menu/guide/CCGuideParent.h"
#include "menu/cards/CCStrengthenEmptyButton.h"
#include "menu/guide/CGuideLayer.h"
#include "model/GameInfo.h"
#include "model/SBaseBufInfo.h"
#include "net/CCLogicClient.h"
#include "net/SocketPacket.h"
#include "ui/labels/CCFontShadowEx.h"
#include "ui/labels/CCLabelAtlasEx.h"
#include "ui/pictures/CCMenuAnime.h"

namespace {

const char kBattleBigMenu[] = "BATTLE_BIG";
const char kPlayerNameKey[] = "PlayerName";
constexpr int kPanelLeftSpeaker = 2;

const CNewPlayerGuideTable* Row(const std::string& key) {
    return FindRow<CNewPlayerGuideTable>(CGameTable::s_gameTable.m_NewUserGuide, key);
}

// A null result is normal here: DoCurGuide and GotoNextStep probe for the next row this way to
// find where a big step or the whole script ends.
const CNewPlayerGuideTable* Row(int bigStep, int step) {
    return Row(GuideManager::GetStepKey(bigStep, step));
}

engine::Rect Window() {
    const engine::Size win = engine::Director::getInstance().getWinSize();
    return engine::Rect(0, 0, win.width, win.height);
}

// The menu on screen: the one moved in last. While a switch runs (the moved-in menu's own tutorial hook)
// the manager's current id still names the menu before it.
std::string ShownMenuId(const CCGuideHost& manager) {
    return manager.GetLastMoveInId().empty() ? manager.GetCurMenuId() : manager.GetLastMoveInId();
}

// The target's hit rectangle centred on its render position.
engine::Rect HitRect(const CCTransform* node) {
    // The render position is taken as the middle of the widget, so a node 100 wide at x 300 gives
    // a rectangle from 250 to 350.
    const float w = node->GetWidth(), h = node->GetHeight();
    return engine::Rect(node->GetRenderPositionX() - w / 2, node->GetRenderPositionY() - h / 2, w, h);
}

// Whether a widget is shown; a kind that cannot hide counts as shown.
bool IsShown(const CCTransform* node) {
    if (const auto* anime = dynamic_cast<const CCMenuAnime*>(node)) return anime->IsShown();
    if (const auto* font = dynamic_cast<const CCFontShadowEx*>(node)) return font->IsShown();
    if (const auto* number = dynamic_cast<const CCLabelAtlasEx*>(node)) return number->IsShown();
    if (const auto* slot = dynamic_cast<const CCStrengthenEmptyButton*>(node)) return slot->IsShown();
    return true;
}

// Still moving in, or sliding with its list.
bool IsMoving(const CCTransform* node) {
    if (const auto* anime = dynamic_cast<const CCMenuAnime*>(node)) return anime->IsMoving();
    if (const auto* font = dynamic_cast<const CCFontShadowEx*>(node)) return font->IsMoving();
    return false;
}

// The general card a step points into is open and done fading in; any other parent never is.
bool IsParentOpen(const CCTransform* parent) {
    if (!parent) return false;
    const auto* popup = dynamic_cast<const CCGuideParent*>(parent);
    return popup && popup->IsGuideOpen();
}

}  // namespace

GuideManager* GuideManager::m_pInstance = nullptr;

GuideManager* GuideManager::Instance() {
    if (!m_pInstance) m_pInstance = new GuideManager();
    return m_pInstance;
}

// The state becomes waiting although the big step is 0, which matches a new object; SetStep(0) is
// what gives kStateOff.
void GuideManager::Reset() {
    ClearRootNode();
    m_pTarget = m_pParent = nullptr;
    m_nTargetType = -1;
    m_byStep = m_byBigStep = 0;
    m_nState = kStateWaiting;
    m_pMenuManger = nullptr;
    m_managerToken.reset();
    m_bSavePending = false;
    m_bySaveStep = 0;
    m_ullSaveTick = 0;
}

// The live token is what later tells that the manager is gone. A null manager, or one that is no
// live object, gives a null pointer here, so passing null detaches the manager.
void GuideManager::SetMenuManger(CCGuideHost* manager) {
    const auto* live = dynamic_cast<const CCLiveObject*>(manager);
    m_pMenuManger = live ? manager : nullptr;
    m_managerToken = live ? live->GetLiveToken() : CCLiveObject::Token();
}

CCGuideHost* GuideManager::GetMenuManger() const {
    return m_pMenuManger && !m_managerToken.expired() ? m_pMenuManger : nullptr;
}

CGuideLayer* GuideManager::GetGuideLayer() {
    // The manager's own overlay, even before its scene runs; without a manager the running scene's.
    CCGuideHost* manager = Instance()->GetMenuManger();
    if (manager && manager->GetGuideLayer()) return manager->GetGuideLayer();
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    return scene ? dynamic_cast<CGuideLayer*>(scene->getChildByTag(CGuideLayer::kSceneTag)) : nullptr;
}

// With big step 0 the state is off, and then TriggerGuide, the drawing in SetGuideRect and
// DoCurGuide all fail their state test. A waiting save is left alone.
void GuideManager::SetStep(uint8_t bigStep) {
    m_byBigStep = bigStep;
    m_byStep = 0;
    ClearGuide();
    CleanArrow();
    engine::log("---SetStep: %d-----", bigStep);
    m_nState = bigStep == 0 ? kStateOff : kStateWaiting;
}

// Big step 3, step 7 gives 307 and the key "0307". Steps have to stay below 100: big step 3 with
// step 100 would give "0400", the first row of big step 4.
std::string GuideManager::GetStepKey(int bigStep, int step) {
    char key[16];
    std::snprintf(key, sizeof key, "%04d", bigStep * 100 + step);
    return key;
}

bool GuideManager::IsTable(const std::string& key) {
    return Row(key) != nullptr;
}

bool GuideManager::IsUI(const std::string& key) const {
    const CNewPlayerGuideTable* row = Row(key);
    CCGuideHost* manager = GetMenuManger();
    return row && manager && row->m_strGuideUI == ShownMenuId(*manager);
}

bool GuideManager::IsLev(const std::string& key) {
    const CNewPlayerGuideTable* row = Row(key);
    return row && GameInfo::s_gameInfo.m_userInfo.m_dLevel >= row->m_nGuideLevel;
}

// A missing row gives 0, the same as a row that saves nothing.
int GuideManager::GetSend(const std::string& key) {
    const CNewPlayerGuideTable* row = Row(key);
    return row ? row->m_nIsSend : 0;
}

const CNewPlayerGuideTable* GuideManager::CurRow() const {
    return Row(m_byBigStep, m_byStep);
}

CCGameMenu* GuideManager::RowMenu(const CNewPlayerGuideTable& row) const {
    CCGuideHost* manager = GetMenuManger();
    return manager ? manager->GetGameMenu(row.m_strGuideUI) : nullptr;
}

// False means only an unknown target type. A widget that cannot be found still gives true with a
// null m_pTarget, so callers have to test the pointer themselves.
bool GuideManager::FindTarget(const CNewPlayerGuideTable& row) {
    m_pTarget = m_pParent = nullptr;
    CCGameMenu* menu = RowMenu(row);
    switch (row.m_nTargetType) {
        case 0:
            return true;
        case 1:
        case 5:
        case 7:
        case 8:
        case 9:
        case 10:
        // These types start from a registered root, while the ones below start from a child of the
        // row's menu.
        case 11:
            m_pTarget = GetNode(row.m_strDetails);
            return true;
        case 2:
        case 3:
        case 4:
            // For the path "a;b" the parent is the menu's child a, and the target is b below it.
            // With a single part, parent and target are the same widget.
            m_pParent = GetFatherNode(menu, row.m_strDetails);
            m_pTarget = GetChildNode(menu, row.m_strDetails);
            return true;
        case 6:
            m_pTarget = GetChildNode(menu, row.m_strDetails);
            return true;
        default:
            return false;
    }
}

void GuideManager::TriggerGuide() {
    if (m_nState != kStateWaiting) return;
    const std::string key = GetStepKey(m_byBigStep, m_byStep);
    const CNewPlayerGuideTable* row = Row(key);
    // A failed condition leaves the state at waiting, so the call can be repeated until the menu,
    // the level and the registration all fit. A row without details is never triggered, not even
    // one of type 0.
    if (!row || row->m_strDetails.empty() || !IsUI(key) || !IsLev(key) || !RowMenu(*row)) return;
    // This has to come before the lookup, because it resets the target pointers that FindTarget
    // fills in.
    ClearGuide();
    if (!FindTarget(*row)) {
        // The state stays waiting after an unknown type, so the next call tries the same row and
        // logs again.
        ClearGuide();
        engine::log("-------guide tabel error------");
        return;
    }
    m_nTargetType = row->m_nTargetType;
    // The state moves on even when there is no layer yet; SetGuideRect then returns early each
    // frame until one exists.
    m_nState = kStateTriggered;
    if (CGuideLayer* layer = GetGuideLayer()) {
        layer->SetRect(engine::Rect());
        layer->SetEnable(true);
    }
}

// The lookup is repeated on every call because the widget found in an earlier frame may have been
// deleted since. When the result is false, cut has not been touched. Only type 0 changes
// panelType; the others keep the value the caller put in.
bool GuideManager::ReadyRect(const CNewPlayerGuideTable& row, engine::Rect& cut, int& panelType) {
    FindTarget(row);
    const CCTransform* target = m_pTarget;
    switch (row.m_nTargetType) {
        case 0:
            cut = engine::Rect();
            panelType = CGuideLayer::kNoTarget;
            return true;
        case 1:
        case 5:
        case 6:
            // These types also wait for the widget to come to rest, as the cut-out is computed
            // once and would otherwise stay where the widget was passing.
            if (!target || !IsShown(target) || IsMoving(target)) return false;
            cut = HitRect(target);
            return true;
        case 7:
        case 9:
        case 10:
        case 11:
            // Movement is not tested for these types, so the cut-out is taken as soon as the
            // widget is shown.
            if (!target || !IsShown(target)) return false;
            cut = HitRect(target);
            return true;
        case 2:
            // Here the open parent is enough: the cut-out is the whole window, and the target
            // itself may be missing.
            if (!IsParentOpen(m_pParent)) return false;
            cut = Window();
            return true;
        case 3:
            if (!IsParentOpen(m_pParent) || !target) return false;
            cut = HitRect(target);
            return true;
        default:
            engine::log("--------error do guide------");
            return false;
    }
}

void GuideManager::SetGuideRect() {
    // This runs before the state test, so a failed save is still repeated after the tutorial was
    // switched off, as when FinishGuide could not send its 0.
    RetrySaveGuide();
    if (m_nState != kStateTriggered) return;
    CGuideLayer* layer = GetGuideLayer();
    const CNewPlayerGuideTable* row = CurRow();
    if (!layer || !row) return;
    const std::string text = CGameTable::s_gameTable.FindLanguage(row->m_strGuideLanguage);
    engine::Rect cut;
    int panelType;
    if (row->m_bIsPenetrate) {
        panelType = text.empty() ? CGuideLayer::kPenetrateNoText : CGuideLayer::kPenetrateText;
        // Type 4 needs no ready target and no panel: the arrow is drawn, the whole window is cut
        // out, and the row counts as shown at once.
        if (row->m_nTargetType == 4) {
            layer->rDrawArrow();
            layer->SetRect(Window());
            m_nState = kStateShown;
            return;
        }
        // The state is still triggered at this point, so the next frame tries the same row again.
        if (!ReadyRect(*row, cut, panelType)) return;
    } else {
        // A row that does not penetrate is a plain dialogue: it never waits for a target and has
        // an empty cut-out.
        cut = engine::Rect();
        panelType =
            row->m_nPanel == kPanelLeftSpeaker ? CGuideLayer::kDialogueLeft : CGuideLayer::kDialogueRight;
    }
    m_nState = kStateShown;
    CCGuideHost* manager = GetMenuManger();
    // Only the width is scaled and the left edge stays, so a cut-out 200 wide shrinks to 160 by
    // losing its right side.
    if (manager && ShownMenuId(*manager) == kBattleBigMenu && row->m_nTargetType == 5)
        cut.size.width *= kBattleBigWidth;
    layer->SetRect(cut);
    // A type 0 row has an empty cut-out, so the whole window is given to it as the touch
    // rectangle.
    if (row->m_nTargetType == 0) layer->SetTouchRect(Window());
    layer->rDrawBackground(false);
    std::string name = CGameTable::s_gameTable.FindLanguage(row->m_strPanelName);
    // The key kPlayerNameKey stands for the player's own name instead of a language text, and a
    // row with no name key shows no name, whatever the lookup returned.
    if (row->m_strPanelName == kPlayerNameKey) name = GameInfo::s_gameInfo.m_userInfo.m_strUserName;
    if (row->m_strPanelName.empty()) name.clear();
    layer->rDrawFontDescription(panelType, text, row->m_resPanelHead, name, row->m_resPanelIcon,
                                row->m_resPanelWord);
}

void GuideManager::DoCurGuide() {
    // The state leaves shown further down, so a second call for the same row does nothing until
    // the next one is on screen.
    if (m_nState != kStateShown) return;
    CGuideLayer* layer = GetGuideLayer();
    if (!layer) return;
    layer->SetEnable(false);
    engine::log("--------do last end,  bigstep:%d,step:%d-------", m_byBigStep, m_byStep);
    m_nState = kStateWaiting;
    // Both values are read before the advance, because they belong to the row just finished and
    // the step fields change below.
    const uint8_t oldBigStep = m_byBigStep;
    const bool saves = GetSend(GetStepKey(m_byBigStep, m_byStep)) > 0;
    bool over = false;
    // From big step 3, step 1 the keys "0302" and then "0400" are tried. If neither exists, the
    // script is over: 0 is saved and the tutorial turned off.
    if (Row(m_byBigStep, m_byStep + 1)) {
        ++m_byStep;
    } else if (Row(m_byBigStep + 1, 0)) {
        ++m_byBigStep;
        m_byStep = 0;
    } else {
        SendSaveGuide(0);
        SetStep(0);
        over = true;
    }
    engine::log("--------cur step,  bigstep:%d,step:%d--------", m_byBigStep, m_byStep);
    // Once the tutorial is over its saved 0 stands: the last row's own save would bring it back.
    if (saves && !over) SendSaveGuide(static_cast<uint8_t>(oldBigStep + 1));
}

// There is no state test here, so a skip works whether the row is waiting, triggered or shown.
// Without a layer nothing is skipped and nothing saved.
void GuideManager::GotoNextStep() {
    CGuideLayer* layer = GetGuideLayer();
    if (!layer) return;
    if (Row(m_byBigStep + 1, 0)) {
        ++m_byBigStep;
        m_byStep = 0;
        SendSaveGuide(m_byBigStep);
        ClearGuide();
        m_nState = kStateWaiting;
    } else {
        SendSaveGuide(0);
        SetStep(0);
    }
    layer->SetEnable(false);
    engine::log("--------GotoNextStep,  bigstep:%d,step:%d--------", m_byBigStep, m_byStep);
}

void GuideManager::FinishGuide() {
    // If this send fails, the 0 stays pending, since SetStep does not touch the save fields.
    SendSaveGuide(0);
    SetStep(0);
    if (CGuideLayer* layer = GetGuideLayer()) layer->SetEnable(false);
    engine::log("------------跳过引导------------");
}

// The state is left as it is; a caller that wants another one sets it itself.
void GuideManager::ClearGuide() {
    m_pTarget = m_pParent = nullptr;
    m_nTargetType = -1;
    if (CGuideLayer* layer = GetGuideLayer()) layer->SetEnable(false);
}

void GuideManager::CleanArrow() {
    if (CGuideLayer* layer = GetGuideLayer()) layer->CleanArrow();
}

bool GuideManager::IsCurPenetrate() const {
    // Big step 0 means off, so it is answered before any row is looked up.
    if (!GetGuideLayer() || m_byBigStep == 0) return false;
    const CNewPlayerGuideTable* row = CurRow();
    return row && row->m_bIsPenetrate;
}

// At big step 3 the row "0400" decides the answer. The step is written only together with flag 1,
// yet the log line reads it in both cases, so the caller has to give it a value beforehand.
void GuideManager::SendNextGuide(uint8_t& flag, uint8_t& step) const {
    flag = 0;
    if (m_byBigStep == 0) return;
    const int next = m_byBigStep + 1;
    const CNewPlayerGuideTable* row = Row(next, 0);
    if (!row) {
        flag = 1;
        step = 0;
    } else if (row->m_nIsSend > 0) {
        flag = 1;
        step = static_cast<uint8_t>(next);
    }
    engine::log("-----SendNextGuide,next step:%d-----", static_cast<int>(step));
}

bool GuideManager::SendSaveGuide(uint8_t step) {
    auto* packet = new SocketPacket();
    packet->SetCommand(kCmdSaveGuide);
    PutByte(*packet, 1);
    PutByte(*packet, step);
    engine::log("-----SendSaveGuide,step:%d-----", step);
    const int result = GameInfo::s_gameInfo.GetClient()->Send(packet, true);
    // The time is taken whatever the result, so the wait before a retry counts from the last
    // attempt.
    m_ullSaveTick = QvoTimeUtil::GetTickCount();
    if (result == CCSocketClient::kSendQueued || result == CCSocketClient::kSendWritten ||
        result == CCSocketClient::kSendHeld) {
        // An accepted save also drops an older one still waiting, so an earlier step cannot be
        // sent after a later one.
        m_bSavePending = false;
        return true;
    }
    engine::log("-----SendSaveGuide failed (%d), step %d kept to send again-----", result, step);
    // There is room for one step only: a new failure replaces the older step, and the retry sends
    // the latest.
    m_bSavePending = true;
    m_bySaveStep = step;
    return false;
}

void GuideManager::RetrySaveGuide() {
    // With a failure at tick 10000 the next attempt comes at 13000 or later.
    if (!m_bSavePending || QvoTimeUtil::GetTickMinus(m_ullSaveTick) < kSaveRetryMs) return;
    // Only over a working connection: the menus' own requests reconnect, the tutorial never blocks on it.
    if (!GameInfo::s_gameInfo.GetClient()->IsConnected()) {
        // Restarting the wait means the connection is looked at only once per interval rather than
        // every frame.
        m_ullSaveTick = QvoTimeUtil::GetTickCount();
        return;
    }
    SendSaveGuide(m_bySaveStep);
}

// A confirmed save finishes the row on screen and tries the next one in the same call. Otherwise
// the row stays shown.
void GuideManager::RecvNextGuide(bool saved) {
    engine::log("-----RecvNextGuide, bisSave: %d------", saved ? 1 : 0);
    if (!saved) return;
    DoCurGuide();
    TriggerGuide();
}
