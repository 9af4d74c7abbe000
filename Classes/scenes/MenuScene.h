// The main-menu scene.
#pragma once
#include "engine/Layer.h"

namespace engine {
class Scene;
}

class MenuScene : public engine::Layer {
public:
    static engine::Scene* scene();
    static MenuScene* create();
    bool init() override;
};
