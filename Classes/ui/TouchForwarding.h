// A widget in its layer's touch set that hands its three touch phases to plain callbacks; it leaves the
// touch set when it is deleted. The touch variants of the pictures, movies and labels are made of it.
#pragma once
#include "ui/CCGameLayer.h"

template <class Widget>
class TouchForwarding : public Widget {
public:
    using TouchFn = void (*)(engine::Touch* touch, void* param);

    ~TouchForwarding() override { DelTouchTransform(); }

    void TouchBegan(engine::Touch* touch, void* param) override { Forward(m_began, touch, param); }
    void TouchMoved(engine::Touch* touch, void* param) override { Forward(m_moved, touch, param); }
    void TouchEnded(engine::Touch* touch, void* param) override { Forward(m_ended, touch, param); }
    void DelTouchTransform() {
        if (CCGameLayer::IsLive(this->m_pLayer)) this->m_pLayer->DelTouchTransform(this);
    }

protected:
    void SetTouchCallbacks(TouchFn began, TouchFn moved, TouchFn ended) {
        m_began = began, m_moved = moved, m_ended = ended;
    }

private:
    static void Forward(TouchFn fn, engine::Touch* touch, void* param) {
        if (fn) fn(touch, param);
    }
    TouchFn m_began = nullptr, m_moved = nullptr, m_ended = nullptr;
};
