// The failure frame's revive query: revive for premium currency, or, with too little of it, the way to the
// real-money shop. OK and the shop button share one place; one of them is shown at a time.
#pragma once
#include "battle/hud/frames/CCBattlePauseFrame.h"

class CCBattleButton;
class CCBattleFailedFrame;

class CCBattleFailedReliveQuery : public CCBattlePauseFrame {
public:
    static constexpr int kRevivePrice = 20;  // premium currency of one revive

    void Init(CCGameLayer* layer, CCBattleFailedFrame* failedFrame);
    // Shows every node; the pause state stays as it is.
    void Display() override;
    void Hide() override;
    void DisplayRelive();  // OK and the revive word
    void DisplayFailed();  // the shop button and the shop word

    CCBattleButton* GetOK() const { return m_pOK; }
    CCBattleButton* GetShop() const { return m_pShop; }
    CCBattleButton* GetCancel() const { return m_pCancel; }

private:
    CCBattleFailedFrame* m_pFailedFrame = nullptr;
    CCBattleButton* m_pCancel = nullptr;
    CCBattleButton* m_pOK = nullptr;
    CCBattleButton* m_pShop = nullptr;
    CCAnimeEx* m_pTag = nullptr;
    CCAnimeEx* m_pReliveWord = nullptr;
    CCAnimeEx* m_pFailedWord = nullptr;
};
