// The HUD's auto-play switch. Its frame index is its state (0 off, 1 on), stored in the settings as "auto".
// Below the required player level, or when the battle does not allow auto-play, it is locked: held, it shows
// the lock word, and it never switches.
#pragma once
#include "battle/hud/frames/CCBattleButton.h"

class CCBattleButtonAuto : public CCBattleButton {
public:
    static constexpr int kDefaultIntervalMs = 1000;
    static const char* const kSettingKey;  // "auto"

    static CCBattleButtonAuto* Create(const std::string& group, const std::string& name, CCGameLayer* layer);
    ~CCBattleButtonAuto() override;

    // Reads the level and interval rows and the stored switch, applies the switch to the battle.
    void InitTouchIndex(CCGameLayer* layer);
    void TouchBegan(engine::Touch* touch, void* param) override;
    void TouchEnded(engine::Touch* touch, void* param) override;
    void TouchCancelled(engine::Touch* touch, void* param) override;
    void DoTouched() override;

    bool IsLocked() const;
    bool IsOn() const { return m_nFrameIndex == 1; }
    int GetInterval() const { return m_nInterval; }
    int GetLevel() const { return m_nLevel; }
    CCAnimeEx* GetLockWord() const { return m_pLockWord; }

private:
    int m_nInterval = kDefaultIntervalMs;
    int m_nLevel = 0;
    CCAnimeEx* m_pLockWord = nullptr;  // owned
};
