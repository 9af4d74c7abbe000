/*
 * Builds the strengthening button, hands it the failure frame, and on a touch runs the common
 * button reaction before leaving to the strengthening entry.
 */
#include "battle/hud/frames/CCBattleFailedUpgrade.h"

CCBattleFailedUpgrade* CCBattleFailedUpgrade::Create(const std::string& group, const std::string& name,
                                                     CCGameLayer* layer, CCBattleFailedFrame* frame) {
    auto* button = Built(new CCBattleFailedUpgrade(), group, name, layer);
    if (!button) return nullptr;
    button->SetBattleFaiedFrame(frame);
    return button;
}

void CCBattleFailedUpgrade::DoTouched() {
    CCBattleButton::DoTouched();
    LeaveTo(kEntryStrengthen);
}
