// The exit frame's OK button: back to the campaign map.
#pragma once
#include "battle/hud/frames/CCBattleButton.h"

class CCBattlePauseFrame;

class CCBattleExitOK : public CCBattleButton {
public:
    static CCBattleExitOK* Create(const std::string& group, const std::string& name, CCGameLayer* layer,
                                  CCBattlePauseFrame* exit);
    void SetBattleExitFrame(CCBattlePauseFrame* p) { m_pBattleExitFrame = p; }
    void DoTouched() override;

protected:
    CCBattlePauseFrame* m_pBattleExitFrame = nullptr;
};
