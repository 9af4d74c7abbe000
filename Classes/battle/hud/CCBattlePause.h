// The HUD's pause button: opens the pause frame, or the tutorial's picture in a battle with a tutorial phase.
#pragma once
#include "battle/hud/frames/CCBattleButton.h"

class BattleUIManager;
class CCBattlePauseFrame;

class CCBattlePause : public CCBattleButton {
public:
    static CCBattlePause* Create(const std::string& group, const std::string& name, BattleUIManager* hud,
                                 CCGameLayer* layer, CCBattlePauseFrame* pause);
    void SetBattlePauseFrame(CCBattlePauseFrame* p) { m_pBattlePauseFrame = p; }
    void SetBattleUIManager(BattleUIManager* p) { m_pBattleUIManager = p; }
    void DoTouched() override;

protected:
    CCBattlePauseFrame* m_pBattlePauseFrame = nullptr;
    BattleUIManager* m_pBattleUIManager = nullptr;
};
