/*
 * Builds the button that ends a won battle; a press picks the next scene entry, marks success,
 * hides the frame and leaves.
 */
#include "battle/hud/frames/CCBattleWinOK.h"

#include "battle/hud/frames/CCBattlePauseFrame.h"
#include "battle/BattleManager.h"

CCBattleWinOK* CCBattleWinOK::Create(const std::string& group, const std::string& name, CCGameLayer* layer,
                                     CCBattlePauseFrame* win) {
    auto* button = Built(new CCBattleWinOK(), group, name, layer);
    if (!button) return nullptr;
    button->SetBattleWinFrame(win);
    return button;
}

void CCBattleWinOK::DoTouched() {
    // No click sound: the frame presses it.
    SetSceneEntry(BattleManager::s_stageID.empty() ? kEntryBattleResult : kEntryNone);
    // Set before Leave, so the win is already recorded when leaving starts.
    BattleManager::s_bSuccessStage = true;
    if (m_pBattleWinFrame) m_pBattleWinFrame->Hide();
    Leave();
}
