/*
 * Leaves the battle for the practice scene, using the leaving steps inherited from the give-up
 * button.
 */
#include "battle/hud/frames/CCBattleFailedPractice.h"

CCBattleFailedPractice* CCBattleFailedPractice::Create(const std::string& group, const std::string& name,
                                                       CCGameLayer* layer, CCBattleFailedFrame* frame) {
    auto* button = Built(new CCBattleFailedPractice(), group, name, layer);
    if (!button) return nullptr;
    button->SetBattleFaiedFrame(frame);
    return button;
}

void CCBattleFailedPractice::DoTouched() {
    // The parent's handler is bypassed because it would leave for the campaign map.
    CCBattleButton::DoTouched();
    LeaveTo(kEntryPractice);
}
