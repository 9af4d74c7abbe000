// A text label in the touch dispatch that hands its touches to three plain callbacks. Nothing creates it.
#pragma once
#include "CCFontEx.h"

class CCFontTouch : public CCFontEx {
public:
    using TouchFn = void (*)(engine::Touch* touch, void* param);
    ~CCFontTouch() override;
    bool Init(const std::string& text, const std::string& fontName, float fontSize, const engine::Size& box,
              CCGameLayer* layer, int unused, TouchFn began, TouchFn moved, TouchFn ended);
    // The text's own rectangle, estimated from the live label's font size and byte length.
    virtual bool ContainsTouchLocation(engine::Touch* touch);

    void TouchBegan(engine::Touch* touch, void* param) override;
    void TouchMoved(engine::Touch* touch, void* param) override;
    void TouchEnded(engine::Touch* touch, void* param) override;

private:
    TouchFn m_began = nullptr, m_moved = nullptr, m_ended = nullptr;
};
