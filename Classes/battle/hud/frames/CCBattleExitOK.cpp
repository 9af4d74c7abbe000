/*
 * Sets where to go, closes its frame and leaves the battle, in that order, on one touch.
 */
#include "battle/hud/frames/CCBattleExitOK.h"

#include "battle/hud/frames/CCBattlePauseFrame.h"

CCBattleExitOK* CCBattleExitOK::Create(const std::string& group, const std::string& name, CCGameLayer* layer,
                                       CCBattlePauseFrame* exit) {
    auto* button = Built(new CCBattleExitOK(), group, name, layer);
    if (!button) return nullptr;
    button->SetBattleExitFrame(exit);
    return button;
}

void CCBattleExitOK::DoTouched() {
    CCBattleButton::DoTouched();
    // Set before Leave, so the destination is already chosen when the battle is left.
    SetSceneEntry(kEntryCampaignMap);
    if (m_pBattleExitFrame) m_pBattleExitFrame->Hide();
    Leave();
}
