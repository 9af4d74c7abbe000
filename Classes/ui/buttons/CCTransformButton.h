// An invisible touch area with a long press: a press held 0.5 s without a forwarded move fires LongEnded
// and no longer counts as a click.
#pragma once
#include <memory>

#include "ui/CCTransform.h"

class CCGameLayer;
namespace engine {
class Action;
}

class CCTransformButton : public CCTransform {
public:
    static constexpr float kLongPressSeconds = 0.5f;
    static CCTransformButton* create(CCGameLayer* layer, const engine::Size& size);
    CCTransformButton() = default;
    ~CCTransformButton() override;
    void Init(CCGameLayer* layer, const engine::Size& size);

    void TouchBegan(engine::Touch* touch, void* param) override;
    void TouchMoved(engine::Touch* touch, void* param) override;
    void TouchEnded(engine::Touch* touch, void* param) override;
    // A cancelled press: the timer stops, no click and no long press follow; the press still ends.
    void TouchCancelled(engine::Touch* touch, void* param) override;

    virtual void OnBegin() {}
    virtual void OnTouchMove() {}
    virtual void OnEnded() {}
    virtual void OnOtherEnded() {}
    virtual void LongEnded() {}

    virtual void OnLongEnded();  // the timer's end: LongEnded, and the press counts as long
    void EndLongEnded();
    bool IsPressed() const { return m_bPressed; }
    bool IsLongFired() const { return m_bLongFired; }
    CCGameLayer* GetLayer() const { return m_pLayer; }

protected:
    CCGameLayer* m_pLayer = nullptr;
    bool m_bPressed = false;
    bool m_bLongFired = false;
    bool m_bMoved = false;
    engine::Action* m_pLongPress = nullptr;
    // Cleared by the destructor: a handler may delete the button (closing its popup) while it runs.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
