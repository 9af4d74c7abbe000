// The cover of the login scene: a picture that carries the login state the start button begins. It takes
// no touches.
#pragma once
#include <cstdint>

#include "ui/pictures/CCMenuAnime.h"

class LoginButton : public CCMenuAnime {
public:
    static constexpr int16_t kStateIdle = 0;
    static constexpr int16_t kStateStartRequested = 1;
    static constexpr int16_t kStateConnecting = 2;
    static constexpr int16_t kStateConnected = 3;

    static LoginButton* Create(const std::string& sheet, const std::string& frame, CCGameLayer* layer);

    int16_t GetTouchState() const { return m_sTouchState; }
    void SetTouchState(int16_t state) { m_sTouchState = state; }

    void TouchBegan(engine::Touch*, void*) override {}
    void TouchMoved(engine::Touch*, void*) override {}
    void TouchEnded(engine::Touch*, void*) override {}

private:
    int16_t m_sTouchState = kStateIdle;
};
