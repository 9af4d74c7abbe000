// The failure frame the HUD builds: revive or give up, and shortcuts to strengthen, practice and rebirth,
// each covered by a lock while the player's level is below the feature's unlock level.
#pragma once
#include "battle/hud/frames/CCBattleFailedFrame.h"

class CCBattleLock;

class CCBattleFailedFrameEx : public CCBattleFailedFrame {
public:
    ~CCBattleFailedFrameEx() override;

    void Init(CCGameLayer* layer, CCBattleFailedFrame* self) override;
    void Hide() override;
    void Display() override;
    CCBattleFailedReliveQuery* GetBattleFailedReliveQuery() const override { return m_pQuery; }

    CCBattleLock* GetUpgradeLock() const { return m_pUpgradeLock; }
    CCBattleLock* GetPracticeLock() const { return m_pPracticeLock; }
    CCBattleLock* GetRebirthLock() const { return m_pRebirthLock; }
    CCBattleButton* GetUpgrade() const { return m_pUpgrade; }
    CCBattleButton* GetPractice() const { return m_pPractice; }
    CCBattleButton* GetRebirth() const { return m_pRebirth; }

private:
    // A lock over the button when the player is below the row's unlock level; null otherwise.
    CCBattleLock* MakeLock(const char* unlockRow, CCBattleButton* button, CCGameLayer* layer);
    static void PlaceLock(CCBattleLock* lock, const CCBattleButton* button);

    CCBattleLock* m_pUpgradeLock = nullptr;         // owned
    CCBattleLock* m_pPracticeLock = nullptr;        // owned
    CCBattleLock* m_pRebirthLock = nullptr;         // owned
    CCBattleFailedReliveQuery* m_pQuery = nullptr;  // owned
    CCBattleButton* m_pUpgrade = nullptr;
    CCBattleButton* m_pPractice = nullptr;
    CCBattleButton* m_pRebirth = nullptr;
};
