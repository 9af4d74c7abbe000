// The pause frame's quit button: the pause frame gives way to the exit frame.
#pragma once
#include "battle/hud/frames/CCBattleButton.h"

class CCBattlePauseFrame;

class CCBattleExit : public CCBattleButton {
public:
    static CCBattleExit* Create(const std::string& group, const std::string& name, CCGameLayer* layer,
                                CCBattlePauseFrame* pause, CCBattlePauseFrame* exit);
    void SetBattlePauseFrame(CCBattlePauseFrame* p) { m_pBattlePauseFrame = p; }
    void SetBattleExitFrame(CCBattlePauseFrame* p) { m_pBattleExitFrame = p; }
    void DoTouched() override;

protected:
    CCBattlePauseFrame* m_pBattlePauseFrame = nullptr;
    CCBattlePauseFrame* m_pBattleExitFrame = nullptr;
};
