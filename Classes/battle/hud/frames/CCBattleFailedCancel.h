// The failure frame's give-up button: back to the campaign map. The base of the failure frame's buttons.
#pragma once
#include "battle/hud/frames/CCBattleButton.h"

class CCBattleFailedFrame;

class CCBattleFailedCancel : public CCBattleButton {
public:
    static CCBattleFailedCancel* Create(const std::string& group, const std::string& name, CCGameLayer* layer,
                                        CCBattleFailedFrame* frame);
    void SetBattleFaiedFrame(CCBattleFailedFrame* p) { m_pBattleFaiedFrame = p; }
    void DoTouched() override;

protected:
    // Scene-entry type, the frame hidden, the battle left.
    void LeaveTo(int16_t sceneEntry);
    // The sound "but016" and the revive request.
    static void SendRevive();
    static const char* const kReviveSound;

    CCBattleFailedFrame* m_pBattleFaiedFrame = nullptr;
};
