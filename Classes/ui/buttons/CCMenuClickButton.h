// The click button: shows its pressed picture and plays its click sound while pressed, and counts a release
// inside it as a click. Big state, gray and a cleared enabled flag make it ignore touches.
#pragma once
#include "ui/pictures/CCMenuAnime.h"

class CCMenuClickButton : public CCMenuAnime {
public:
    static constexpr const char* kClickSound = "but002";
    static CCMenuClickButton* create(const std::string& atlas, const std::string& frames, CCGameLayer* layer);

    void TouchBegan(engine::Touch* touch, void* param) override;
    void TouchEnded(engine::Touch* touch, void* param) override;
    void TouchCancelled(engine::Touch* touch, void* param) override;
    virtual void OnEnded() {}  // a completed press

    void SetBigState(bool big);
    bool IsBigState() const { return m_bBigState; }
    void SetEnabled(bool enabled) { m_bEnabled = enabled; }
    bool IsEnabled() const { return m_bEnabled; }
    bool IsPressed() const { return m_bPressed; }

protected:
    bool Ignores() const { return m_bBigState || m_bGray || !m_bEnabled; }
    bool m_bBigState = false;
    bool m_bEnabled = true;
    bool m_bPressed = false;
};
