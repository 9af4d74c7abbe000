// One speech panel of a stage dialogue, built from its NewBattleGuide row: the panel picture on the left or
// the right, the speaker's portrait and name, a blinking hint picture and the line of text. A tap on the
// shown panel tells its dialogue to go on.
#pragma once
#include <cstdint>
#include <string>

#include "ui/pictures/CCMenuAnime.h"

class CCFontShadowEx;
class CNewBattleGuide;

class CCBattleDialogue : public CCMenuAnime {
public:
    static constexpr int kPanelLeft = 2;  // the row's Panel value for a panel on the left
    static constexpr int kPanelZ = 20000;
    static constexpr int kPortraitZ = 19900;
    static constexpr int kHintZ = 20100;
    static constexpr float kPanelY = 0.22f;     // of the layout height
    static constexpr float kHideShift = 50000;  // to the left while hidden
    static constexpr float kPortraitX = 0.32f;  // of the panel's width, towards its side
    static constexpr float kPortraitY = 0.75f;  // of the panel's height, above its centre
    static constexpr float kHintRise = 1.65f;   // of the hint's height, above the panel's bottom
    static constexpr float kHintFadeSeconds = 0.5f;

    // The panel of the row, hidden; null when the table has no such row (logged). `state` is the state of
    // the dialogue it belongs to, which a tap moves on.
    static CCBattleDialogue* Create(const std::string& id, CCGameLayer* layer, int16_t* state);

    CCBattleDialogue() = default;
    ~CCBattleDialogue() override;

    void ShowAll();  // once
    void HideAll();  // once
    bool IsShowAll() const { return m_bShow; }

    void TouchBegan(engine::Touch*, void*) override {}
    void TouchMoved(engine::Touch*, void*) override {}
    void TouchEnded(engine::Touch* touch, void* param) override;

    CCAnimeEx* GetPortrait() const { return m_pHead; }
    CCAnimeEx* GetHint() const { return m_pWord; }
    CCFontShadowEx* GetNameLabel() const { return m_pName; }
    CCFontShadowEx* GetTextLabel() const { return m_pText; }

private:
    bool InitRes(const CNewBattleGuide& row, CCGameLayer* layer, int16_t* state);
    void MoveAllX(float dx);

    int16_t* m_pState = nullptr;
    CCAnimeEx* m_pHead = nullptr;       // owned
    CCAnimeEx* m_pWord = nullptr;       // owned
    CCFontShadowEx* m_pName = nullptr;  // the panel's child
    CCFontShadowEx* m_pText = nullptr;  // the panel's child
    bool m_bShow = true;
};
