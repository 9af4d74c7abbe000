// The duel replay scene.
#pragma once
#include "engine/Layer.h"

class CPVPScene : public engine::Scene {
public:
    static engine::Scene* scene();  // a new replay scene, as the transition scene asks for one
    static CPVPScene* create();
    bool init() override;
};
