// The first scene: the logo on black for one second, then the login scene.
#pragma once
#include "engine/Layer.h"

class LogsScene : public engine::Layer {
public:
    static constexpr float kLogoSeconds = 1.0f;

    static engine::Scene* Scene();
    static LogsScene* create();
    bool init() override;

private:
    void AnimateOver();
};
