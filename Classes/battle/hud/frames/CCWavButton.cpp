/*
 * Toggles music or sound when a touch ends inside the button, then shows the new state through its
 * scale.
 */
#include "battle/hud/frames/CCWavButton.h"

#include "model/GameInfo.h"

CCWavButton* CCWavButton::Create(const std::string& group, const std::string& picture, CCGameLayer* layer) {
    auto* button = new CCWavButton();
    // On a failed Init the half-built button is deleted and the caller gets null.
    if (!button->Init(group, picture, layer, true)) {
        delete button;
        return nullptr;
    }
    return button;
}

void CCWavButton::TouchEnded(engine::Touch* touch, void*) {
    if (!ContainsTouchLocation(touch)) return;
    CCAudioEx& audio = GameInfo::s_gameInfo.m_audio;
    bool on;
    if (IsMusicSwitch()) {
        on = !audio.IsMusicOn();
        on ? audio.SetMusicOn() : audio.SetMusicOff();
    } else {
        on = !audio.IsSoundOn();
        on ? audio.SetSoundOn() : audio.SetSoundOff();
    }
    SetScale(on ? 1.0f : 0.0f);
}
