// A lottery card that the finger drags upward, never past its limit height, with a sound every 40 units of
// travel; its press and release go to the lottery popup that owns it.
#pragma once
#include "engine/Geometry.h"
#include "ui/pictures/CCMenuAnime.h"

class CCGamePopupMenu;

class CCLotteryCradButton : public CCMenuAnime {
public:
    static constexpr float kSoundTravel = 40;
    static constexpr const char* kDragSound = "but013";

    static CCLotteryCradButton* create(const std::string& sheet, const std::string& frames,
                                       CCGameLayer* layer, CCGamePopupMenu* popup);
    // The card's height, which is also the highest it can be pulled to.
    void SetInitPosY(float y);
    // Moves the card by dy and counts the travel toward the next sound.
    void SetChangeY(float dy);

    void TouchBegan(engine::Touch* touch, void* param) override;
    void TouchMoved(engine::Touch* touch, void* param) override;
    void TouchEnded(engine::Touch* touch, void* param) override;
    void TouchCancelled(engine::Touch* touch, void* param) override { m_bPressed = false; }
    virtual void OnEnded();

    float GetLimitY() const { return m_fLimitY; }
    float GetTravel() const { return m_fTravel; }
    bool IsPressed() const { return m_bPressed; }

private:
    float m_fLimitY = 0;
    float m_fTravel = 0;
    bool m_bPressed = false;
    engine::Point m_lastTouch;
    CCGamePopupMenu* m_pPopup = nullptr;
};
