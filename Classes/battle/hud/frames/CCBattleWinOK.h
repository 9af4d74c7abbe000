// The win frame's OK button, pressed by the frame itself: the battle is won and left.
#pragma once
#include "battle/hud/frames/CCBattleButton.h"

class CCBattlePauseFrame;

class CCBattleWinOK : public CCBattleButton {
public:
    static CCBattleWinOK* Create(const std::string& group, const std::string& name, CCGameLayer* layer,
                                 CCBattlePauseFrame* win);
    void SetBattleWinFrame(CCBattlePauseFrame* p) { m_pBattleWinFrame = p; }
    void DoTouched() override;

protected:
    CCBattlePauseFrame* m_pBattleWinFrame = nullptr;
};
