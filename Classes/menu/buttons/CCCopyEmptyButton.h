// An invisible area that stands over another widget and passes it every touch unchanged. Starts hidden;
// hidden, it lies 10000 units above its place and stays in the touch set.
#pragma once
#include "ui/CCTransform.h"

class CCGameLayer;

class CCCopyEmptyButton : public CCTransform {
public:
    static CCCopyEmptyButton* create(CCGameLayer* layer);
    ~CCCopyEmptyButton() override;

    // Takes the target's hit size and stands at its render position.
    void SetCopyTarget(CCTransform* target);
    CCTransform* GetCopyTarget() const { return m_pCopyTarget; }

    void TouchBegan(engine::Touch* touch, void* param) override;
    void TouchMoved(engine::Touch* touch, void* param) override;
    void TouchEnded(engine::Touch* touch, void* param) override;

    void OnShow() { ShiftShownY(true, m_bShown); }
    void OnHide() { ShiftShownY(false, m_bShown); }
    bool IsShown() const { return m_bShown; }

private:
    CCGameLayer* m_pLayer = nullptr;
    CCTransform* m_pCopyTarget = nullptr;  // not owned
    bool m_bShown = true;
};
