/*
 * Swaps two frames on a touch, using pointers it is given at creation and does not own.
 */
#include "battle/hud/frames/CCBattleExit.h"

#include "battle/hud/frames/CCBattlePauseFrame.h"

CCBattleExit* CCBattleExit::Create(const std::string& group, const std::string& name, CCGameLayer* layer,
                                   CCBattlePauseFrame* pause, CCBattlePauseFrame* exit) {
    auto* button = Built(new CCBattleExit(), group, name, layer);
    if (!button) return nullptr;
    button->SetBattlePauseFrame(pause);
    button->SetBattleExitFrame(exit);
    return button;
}

void CCBattleExit::DoTouched() {
    CCBattleButton::DoTouched();
    // Each frame is checked separately, so with one of them null the other is still hidden or
    // shown.
    if (m_pBattlePauseFrame) m_pBattlePauseFrame->Hide();
    if (m_pBattleExitFrame) m_pBattleExitFrame->Display();
}
