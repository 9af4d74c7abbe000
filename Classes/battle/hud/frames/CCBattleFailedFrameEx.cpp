/*
 * Extends the failure frame with shortcut buttons, level locks and a revive query. Init builds the
 * buttons first, then the query, then a lock for each shortcut whose unlock level the player has
 * not reached. Locks and numbers are placed by render position rather than added as panel nodes,
 * so Display positions and shows them and Hide takes them away. The frame owns the locks and the
 * query and deletes them in its destructor.
 */
#include "battle/hud/frames/CCBattleFailedFrameEx.h"

#include "battle/hud/frames/CCBattleFailedCancel.h"
#include "battle/hud/frames/CCBattleFailedOKEx.h"
#include "battle/hud/frames/CCBattleFailedPractice.h"
#include "battle/hud/frames/CCBattleFailedRebirth.h"
#include "battle/hud/frames/CCBattleFailedReliveQuery.h"
#include "battle/hud/frames/CCBattleFailedUpgrade.h"
#include "battle/hud/frames/CCBattleLock.h"
#include "foundation/tables/CGameTable.h"
#include "model/GameInfo.h"

namespace {
constexpr float kBottomY = -0.45f;
constexpr float kShortcutX = -0.27f;
constexpr float kRebirthY = 0.22f, kUpgradeY = 0.05f, kPracticeY = -0.12f;
constexpr float kPremiumX = -0.05f, kPremiumY = -0.3f;
constexpr float kReliveX = 0.145f, kReliveY = -0.353f;
constexpr int kLockZOrder = 50;
constexpr float kLockMargin = 10;
// Keys of the rows in the main unlock table that hold each shortcut's level and lock pictures.
const char kUnlockUpgrade[] = "1";
const char kUnlockPractice[] = "11";
const char kUnlockRebirth[] = "10";
}  // namespace

CCBattleFailedFrameEx::~CCBattleFailedFrameEx() {
    delete m_pUpgradeLock;
    delete m_pPracticeLock;
    delete m_pRebirthLock;
    delete m_pQuery;
}

void CCBattleFailedFrameEx::Init(CCGameLayer* layer, CCBattleFailedFrame*) {
    m_pNumberLayer = layer;
    InitPanel(layer, WindowSize(), "BattleFailedPanel.png");
    if (!m_pPanel) return;
    // Returns the button only if it was added, so a member is null whenever its button is not on
    // the panel.
    auto add = [this](const char* key, CCBattleButton* button, float x, float y) -> CCBattleButton* {
        return AddNode(key, button, x, y, 5) ? button : nullptr;
    };
    m_pOK = add("pOK", CCBattleFailedOKEx::Create(kGroup, "BattleFailedButtonRebirth", layer, this), kButtonX,
                kBottomY);
    m_pCancel =
        add("m_pCancel", CCBattleFailedCancel::Create(kGroup, "BattleFailedButtonGiveup", layer, this),
            -kButtonX, kBottomY);
    m_pRebirth =
        add("m_pRebirth", CCBattleFailedRebirth::Create(kGroup, "BattleFailedPanelRebirth", layer, this),
            kShortcutX, kRebirthY);
    m_pUpgrade =
        add("m_pUpgrade", CCBattleFailedUpgrade::Create(kGroup, "BattleFailedPanelUpgrade", layer, this),
            kShortcutX, kUpgradeY);
    m_pPractice =
        add("m_pPractice", CCBattleFailedPractice::Create(kGroup, "BattleFailedPanelPractice", layer, this),
            kShortcutX, kPracticeY);
    // Frees the query of an earlier Init; on the first call the pointer is null and this does
    // nothing.
    delete m_pQuery;
    m_pQuery = new CCBattleFailedReliveQuery();
    m_pQuery->Init(layer, this);
    // Locks come after the buttons, whose size and position they copy; a null button gets no lock.
    m_pUpgradeLock = MakeLock(kUnlockUpgrade, m_pUpgrade, layer);
    m_pPracticeLock = MakeLock(kUnlockPractice, m_pPractice, layer);
    m_pRebirthLock = MakeLock(kUnlockRebirth, m_pRebirth, layer);
}

CCBattleLock* CCBattleFailedFrameEx::MakeLock(const char* unlockRow, CCBattleButton* button,
                                              CCGameLayer* layer) {
    const auto* row = FindRow<CLevUnLockTabel>(CGameTable::s_gameTable.m_MainUnlockInfo, unlockRow);
    if (!row || !button) return nullptr;
    // Reaching the level is enough: with an unlock level of 10, a player at 9 gets a lock and one
    // at 10 gets none. The level is compared only here, so Display shows the locks chosen at Init.
    if (GameInfo::s_gameInfo.m_userInfo.m_dLevel >= row->m_nUnlockLv) return nullptr;
    CCBattleLock* lock = CCBattleLock::Create(row->m_strLockPist, row->m_strLockPic + ".png", layer);
    if (!lock) return nullptr;
    lock->InitLockText(row->m_strPlistPic, row->m_strUnitPic, layer);
    lock->SetZOrder(kLockZOrder);
    // The margin is added on both sides, so a 200 by 60 button gets a 220 by 80 lock.
    lock->SetOriginalSize(
        engine::Size(button->GetWidth() + 2 * kLockMargin, button->GetHeight() + 2 * kLockMargin));
    PlaceLock(lock, button);
    // Stays hidden until the frame itself is displayed.
    lock->OnHide();
    return lock;
}

void CCBattleFailedFrameEx::PlaceLock(CCBattleLock* lock, const CCBattleButton* button) {
    if (lock && button) lock->SetPosition(button->GetRenderPositionX(), button->GetRenderPositionY());
}

void CCBattleFailedFrameEx::Display() {
    // Skips CCBattleFailedFrame's version on purpose: that one hides m_pOK when the premium
    // currency is short, but here the button must stay, since its touch opens the query that
    // handles this case.
    CCBattlePauseFrame::Display();
    DeleteNumbers();
    const float w = m_pPanel ? m_pPanel->GetWidth() : 0, h = m_pPanel ? m_pPanel->GetHeight() : 0;
    const engine::Point at = m_pPanel ? m_pPanel->GetRenderPosition() : engine::Point();
    const SGameUserInfo& user = GameInfo::s_gameInfo.m_userInfo;
    m_pPremiumNum = MakeNumber(static_cast<int>(user.m_dPremium), at.x + kPremiumX * w, at.y + kPremiumY * h);
    m_pReliveNum = MakeNumber(user.m_nRevives, at.x + kReliveX * w, at.y + kReliveY * h);
    // Pairs each lock with its button so that one loop serves all three; a null lock means the
    // shortcut is open.
    const std::pair<CCBattleLock*, CCBattleButton*> locks[] = {
        {m_pUpgradeLock, m_pUpgrade}, {m_pPracticeLock, m_pPractice}, {m_pRebirthLock, m_pRebirth}};
    for (const auto& l : locks) {
        if (!l.first) continue;
        // Placed again at each display, so the lock follows the button's current render position.
        PlaceLock(l.first, l.second);
        l.first->OnShow();
    }
}

void CCBattleFailedFrameEx::Hide() {
    CCBattlePauseFrame::Hide();
    DeleteNumbers();
    const std::pair<CCBattleLock*, CCBattleButton*> locks[] = {
        {m_pUpgradeLock, m_pUpgrade}, {m_pPracticeLock, m_pPractice}, {m_pRebirthLock, m_pRebirth}};
    for (const auto& l : locks) {
        if (!l.first) continue;
        PlaceLock(l.first, l.second);
        l.first->OnHide();
    }
}
