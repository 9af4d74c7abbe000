// A touch area that calls one operation on a release inside it. Nothing creates it.
#pragma once
#include "ui/CCTransform.h"

class CCGameLayer;

class CCTransformTouch : public CCTransform {
public:
    ~CCTransformTouch() override;
    void Init(CCGameLayer* layer, const engine::Size& size);
    void TouchBegan(engine::Touch* touch, void* param) override;
    void TouchMoved(engine::Touch* touch, void* param) override;
    void TouchEnded(engine::Touch* touch, void* param) override;
    virtual void OnTouchEndedInside() = 0;

private:
    CCGameLayer* m_pLayer = nullptr;
    bool m_bPressed = false;
    bool m_bMoved = false;
};
