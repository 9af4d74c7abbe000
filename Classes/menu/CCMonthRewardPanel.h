// The monthly sign-in panel of the main-menu scene, opened once after login; while it shows, no tutorial
// step starts.
#pragma once
#include "engine/Object.h"

class CCGameLayer;

class CCMonthRewardPanel : public engine::Object {
public:
    static CCMonthRewardPanel* create(CCGameLayer* layer);
    void Init(CCGameLayer* layer) { m_pLayer = layer; }

    void OnMoveIn() { m_bShow = true; }
    void OnMoveOut() { m_bShow = false; }
    bool IsShow() const { return m_bShow; }
    void DisplayRect() const {}

private:
    CCGameLayer* m_pLayer = nullptr;
    bool m_bShow = false;
};
