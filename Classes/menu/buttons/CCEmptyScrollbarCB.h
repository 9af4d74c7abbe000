// An invisible area that reports a held touch to three member functions of an object: its start, each move
// and its end. It takes touches only while shown.
#pragma once
#include <functional>

#include "foundation/CCLiveObject.h"
#include "ui/CCTransform.h"

class CCGameLayer;

class CCEmptyScrollbarCB : public CCTransform {
public:
    using TouchCall = std::function<void(engine::Touch*, void*)>;

    static CCEmptyScrollbarCB* create(CCGameLayer* layer, const engine::Size& size);
    ~CCEmptyScrollbarCB() override;

    template <class T>
    void SetCallTouch(T* target, void (T::*began)(engine::Touch*, void*),
                      void (T::*moved)(engine::Touch*, void*), void (T::*ended)(engine::Touch*, void*)) {
        m_began = live_object::Bind(target, began);
        m_moved = live_object::Bind(target, moved);
        m_ended = live_object::Bind(target, ended);
    }

    void TouchBegan(engine::Touch* touch, void* param) override;
    void TouchMoved(engine::Touch* touch, void* param) override;
    void TouchEnded(engine::Touch* touch, void* param) override;

    void OnShow();
    void OnHide();
    bool IsHeld() const { return m_bHeld; }

private:
    CCGameLayer* m_pLayer = nullptr;
    TouchCall m_began, m_moved, m_ended;
    bool m_bHeld = false;
    bool m_bInTouchSet = false;
};
