/*
 * Creates the pause button and routes its touch: while s_newPlayerState is 0 the pause frame is
 * displayed, otherwise the HUD manager's SetPicOne is called.
 */
#include "CCBattlePause.h"

#include "BattleUIManager.h"
#include "battle/hud/frames/CCBattlePauseFrame.h"
#include "battle/BattleManager.h"

CCBattlePause* CCBattlePause::Create(const std::string& group, const std::string& name, BattleUIManager* hud,
                                     CCGameLayer* layer, CCBattlePauseFrame* pause) {
    auto* button = Built(new CCBattlePause(), group, name, layer);
    if (!button) return nullptr;
    button->SetBattlePauseFrame(pause);
    button->SetBattleUIManager(hud);
    return button;
}

void CCBattlePause::DoTouched() {
    CCBattleButton::DoTouched();
    if (BattleManager::s_newPlayerState != 0) {
        // A state other than 0 returns even without a manager, so the pause frame stays down.
        if (m_pBattleUIManager) m_pBattleUIManager->SetPicOne();
        return;
    }
    if (m_pBattlePauseFrame) m_pBattlePauseFrame->Display();
}
