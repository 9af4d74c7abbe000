// The no-revive frame's OK button: back to the campaign map.
#pragma once
#include "battle/hud/frames/CCBattleButton.h"

class CCBattlePauseFrame;

// Takes its frame as the base type CCBattlePauseFrame, since hiding it is all the button needs.
class CCBattleFailedNoReliveOK : public CCBattleButton {
public:
    static CCBattleFailedNoReliveOK* Create(const std::string& group, const std::string& name,
                                            CCGameLayer* layer, CCBattlePauseFrame* frame);
    void SetBattleFaiedNoRelive(CCBattlePauseFrame* p) { m_pBattleFaiedNoRelive = p; }
    void DoTouched() override;

protected:
    // Not owned; null until Create or the setter fills it, and DoTouched then skips the hiding.
    CCBattlePauseFrame* m_pBattleFaiedNoRelive = nullptr;
};
