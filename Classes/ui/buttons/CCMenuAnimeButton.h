// An image button that shrinks while pressed and slides in on release. Nothing creates it.
#pragma once
#include "ui/pictures/CCMenuAnime.h"

class CCMenuAnimeButton : public CCMenuAnime {
public:
    static constexpr float kReleaseMoveSeconds = 0.55f;
    static CCMenuAnimeButton* create(const std::string& atlas, const std::string& frames, CCGameLayer* layer,
                                     bool touchable);
    void TouchBegan(engine::Touch* touch, void* param) override;
    void TouchMoved(engine::Touch* touch, void* param) override;
    void TouchEnded(engine::Touch* touch, void* param) override;

private:
    float m_fTargetX = 0;  // target x of the release effect; nothing sets it
};
