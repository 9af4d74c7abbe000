// A frame-sequence node in the touch dispatch that hands its touches to three plain callbacks.
#pragma once
#include "CCAnimeEx.h"

class CCAnimeTouch : public CCAnimeEx {
public:
    using TouchFn = void (*)(engine::Touch* touch, void* param);
    // Null when a callback is missing or the frame list is empty.
    static CCAnimeTouch* Create(const std::string& atlas, const std::vector<std::string>& frames,
                                CCGameLayer* layer, unsigned loops, TouchFn began, TouchFn moved,
                                TouchFn ended);
    CCAnimeTouch();
    ~CCAnimeTouch() override;

    void TouchBegan(engine::Touch* touch, void* param) override;
    void TouchMoved(engine::Touch* touch, void* param) override;
    void TouchEnded(engine::Touch* touch, void* param) override;
    void DelTouchTransform();

private:
    TouchFn m_began = nullptr, m_moved = nullptr, m_ended = nullptr;
};
