/*
 * Makes the reverse swap of its base class, with the same two frame pointers.
 */
#include "battle/hud/frames/CCBattleExitCancel.h"

#include "battle/hud/frames/CCBattlePauseFrame.h"

CCBattleExitCancel* CCBattleExitCancel::Create(const std::string& group, const std::string& name,
                                               CCGameLayer* layer, CCBattlePauseFrame* pause,
                                               CCBattlePauseFrame* exit) {
    auto* button = Built(new CCBattleExitCancel(), group, name, layer);
    if (!button) return nullptr;
    button->SetBattlePauseFrame(pause);
    button->SetBattleExitFrame(exit);
    return button;
}

void CCBattleExitCancel::DoTouched() {
    // Calls CCBattleButton directly, past the parent class: CCBattleExit's handler would hide the
    // pause frame and show the exit frame, the opposite of this button's job.
    CCBattleButton::DoTouched();
    if (m_pBattleExitFrame) m_pBattleExitFrame->Hide();
    if (m_pBattlePauseFrame) m_pBattlePauseFrame->Display();
}
