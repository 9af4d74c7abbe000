/*
 * Builds the continue button with its pause frame; a touch hides that frame through the virtual
 * Hide, which in the base frame also resumes the battle.
 */
#include "battle/hud/frames/CCBattleGoOn.h"

#include "battle/hud/frames/CCBattlePauseFrame.h"

CCBattleGoOn* CCBattleGoOn::Create(const std::string& group, const std::string& name, CCGameLayer* layer,
                                   CCBattlePauseFrame* pause) {
    auto* button = Built(new CCBattleGoOn(), group, name, layer);
    if (!button) return nullptr;
    button->SetBattlePauseFrame(pause);
    return button;
}

void CCBattleGoOn::DoTouched() {
    CCBattleButton::DoTouched();
    if (m_pBattlePauseFrame) m_pBattlePauseFrame->Hide();
}
