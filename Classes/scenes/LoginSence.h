// The login scene.
#pragma once
#include "engine/Layer.h"

class LoginSence : public engine::Layer {
public:
    static engine::Scene* scene();
    static LoginSence* create();
    bool init() override;
};
