/*
 * Keeps the auto-play switch in step in three places: the battle's auto interval, the stored
 * setting and the button's frame. InitTouchIndex sets the battle and the frame from the setting;
 * DoTouched then flips all three, taking the present state from the frame. The touch handlers run
 * and stop the lock word, and a touch reaches DoTouched only if it also ends on the button.
 */
#include "CCBattleButtonAuto.h"

#include <cstdlib>

#include "battle/BattleManager.h"
#include "engine/Director.h"
#include "foundation/CCGameConfig.h"
#include "foundation/tables/CGameTable.h"
#include "model/GameInfo.h"

const char* const CCBattleButtonAuto::kSettingKey = "auto";

namespace {
const char kLockWordGroup[] = "BattleUI";
const char kLockWord[] = "BattleButtonAutoWord.png";

// The GameParameter value as a whole number; `fallback` without the row.
int ParameterOr(const char* key, int fallback) {
    const auto* row = FindRow<CGameParameterTable>(CGameTable::s_gameTable.m_GameParameter, key);
    // The fallback covers a missing row only; text that is not a number gives 0.
    return row ? std::atoi(row->m_strParameter.c_str()) : fallback;
}

// An interval of 0 stands for auto-play switched off.
void ApplyAuto(int intervalMs) {
    if (BattleManager::s_pBattleManager) BattleManager::s_pBattleManager->SetAuto(intervalMs);
}
}  // namespace

CCBattleButtonAuto* CCBattleButtonAuto::Create(const std::string& group, const std::string& name,
                                               CCGameLayer* layer) {
    return Built(new CCBattleButtonAuto(), group, name, layer);
}

CCBattleButtonAuto::~CCBattleButtonAuto() {
    delete m_pLockWord;
}

bool CCBattleButtonAuto::IsLocked() const {
    // Reaching the level is enough: with 10 required, a player at 9 is locked and one at 10 is
    // not.
    return m_nLevel > static_cast<int>(GameInfo::s_gameInfo.m_userInfo.m_dLevel) ||
           !GameInfo::s_gameInfo.m_bAutoAllowed;
}

void CCBattleButtonAuto::InitTouchIndex(CCGameLayer* layer) {
    // Has to come before IsLocked, which compares against it.
    m_nLevel = ParameterOr("AutoBattleLevel", 0);
    delete m_pLockWord;
    m_pLockWord = nullptr;
    if (IsLocked()) {
        m_pLockWord = CCAnimeEx::Create(kLockWordGroup, kLockWord, layer);
        if (m_pLockWord) {
            const engine::Size win = engine::Director::getInstance().getWinSize();
            m_pLockWord->SetPosition(win.width / 2, win.height / 2);
            m_pLockWord->StopAnime();
        }
    }
    m_nInterval = ParameterOr("AutoBattleInterval", kDefaultIntervalMs);
    const bool on = std::atoi(CCGameConfig::Shared().GetValue(kSettingKey).c_str()) == 1;
    ApplyAuto(on ? m_nInterval : 0);
    ShowButtonFrame(on ? 1 : 0);
}

void CCBattleButtonAuto::TouchBegan(engine::Touch*, void*) {
    // A repeated begin during one press does not restart the lock word.
    if (!m_bPressed) {
        if (IsLocked() && m_pLockWord) m_pLockWord->RunAnime();
        m_bPressed = true;
    }
    m_bTouchInside = true;
}

void CCBattleButtonAuto::TouchEnded(engine::Touch* touch, void*) {
    m_bPressed = false;
    // Worked out before the flag is cleared on the next line.
    const bool act = m_bTouchInside && ContainsTouchLocation(touch);
    m_bTouchInside = false;
    if (m_pLockWord) m_pLockWord->StopAnime();
    if (act) DoTouched();
}

void CCBattleButtonAuto::TouchCancelled(engine::Touch*, void*) {
    m_bPressed = m_bTouchInside = false;
    if (m_pLockWord) m_pLockWord->StopAnime();
}

void CCBattleButtonAuto::DoTouched() {
    if (IsLocked()) return;
    CCGameConfig& config = CCGameConfig::Shared();
    // Read before ShowButtonFrame changes the frame that IsOn looks at.
    const bool on = !IsOn();
    ApplyAuto(on ? m_nInterval : 0);
    config.SetValue(kSettingKey, on ? "1" : "0");
    ShowButtonFrame(on ? 1 : 0);
    config.SaveConfig();
    CCBattleButton::DoTouched();
}
