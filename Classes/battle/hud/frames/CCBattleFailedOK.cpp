/*
 * Turns a touch into a revive request through the inherited SendRevive.
 */
#include "battle/hud/frames/CCBattleFailedOK.h"

CCBattleFailedOK* CCBattleFailedOK::Create(const std::string& group, const std::string& name,
                                           CCGameLayer* layer, CCBattleFailedFrame* frame) {
    auto* button = Built(new CCBattleFailedOK(), group, name, layer);
    if (!button) return nullptr;
    button->SetBattleFaiedFrame(frame);
    return button;
}

void CCBattleFailedOK::DoTouched() {
    // Not the parent's handler, which would leave for the campaign map.
    CCBattleButton::DoTouched();
    SendRevive();
}
