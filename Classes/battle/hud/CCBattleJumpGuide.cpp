#include "CCBattleJumpGuide.h"

#include "battle/BattleManager.h"

CCBattleJumpGuide* CCBattleJumpGuide::Create(const std::string& group, const std::string& name,
                                             CCGameLayer* layer) {
    auto* button = Built(new CCBattleJumpGuide(), group, name, layer);
    return button;
}

void CCBattleJumpGuide::DoTouched() {
    CCBattleButton::DoTouched();
    // The button exists only in the tutorial battle, whose scene-entry type stays as it is.
    if (BattleManager::s_stageID.empty()) SetSceneEntry(kEntryBattleResult);
    BattleManager::s_bSuccessStage = true;
    Leave();
}
