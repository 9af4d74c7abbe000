// The pause frame's music or sound switch: which one by the side of its local y (0 or above music, below
// sound). Its scale shows the state (1 on, 0 off); the touch area stays.
#pragma once
#include "ui/pictures/CCMenuAnime.h"

class CCWavButton : public CCMenuAnime {
public:
    static CCWavButton* Create(const std::string& group, const std::string& picture, CCGameLayer* layer);

    void TouchBegan(engine::Touch*, void*) override {}
    void TouchMoved(engine::Touch*, void*) override {}
    void TouchEnded(engine::Touch* touch, void* param) override;
    bool IsMusicSwitch() const { return GetLocalPositionY() >= 0; }
};
