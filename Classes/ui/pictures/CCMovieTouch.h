// A movie node in its layer's touch set that hands its touches to three plain callbacks.
#pragma once
#include "CCMovieEx.h"

class CCMovieTouch : public CCMovieEx {
public:
    using TouchFn = void (*)(engine::Touch* touch, void* param);

    static CCMovieTouch* Create(const std::string& name1, const std::string& name2, CCGameLayer* layer,
                                unsigned loops, const engine::Size& hitSize, TouchFn began, TouchFn moved,
                                TouchFn ended);
    ~CCMovieTouch() override;

    bool Init(const std::string& name1, const std::string& name2, CCGameLayer* layer, unsigned loops,
              const engine::Size& hitSize, TouchFn began, TouchFn moved, TouchFn ended);

    void TouchBegan(engine::Touch* touch, void* param) override;
    void TouchMoved(engine::Touch* touch, void* param) override;
    void TouchEnded(engine::Touch* touch, void* param) override;
    void DelTouchTransform();

private:
    TouchFn m_began = nullptr, m_moved = nullptr, m_ended = nullptr;
};
