/*
 * Leaves the battle for the rebirth scene through the inherited LeaveTo, which also hides the
 * failure frame.
 */
#include "battle/hud/frames/CCBattleFailedRebirth.h"

CCBattleFailedRebirth* CCBattleFailedRebirth::Create(const std::string& group, const std::string& name,
                                                     CCGameLayer* layer, CCBattleFailedFrame* frame) {
    auto* button = Built(new CCBattleFailedRebirth(), group, name, layer);
    if (!button) return nullptr;
    button->SetBattleFaiedFrame(frame);
    return button;
}

void CCBattleFailedRebirth::DoTouched() {
    // Calling the parent's handler here would leave for the campaign map first.
    CCBattleButton::DoTouched();
    LeaveTo(kEntryRebirth);
}
