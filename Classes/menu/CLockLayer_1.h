// The second feature-lock overlay of the main-menu scene (scene tag 23433), of the same design as the first;
// no lock is ever drawn on it, so it stays empty and off.
#pragma once
#include "engine/Layer.h"

class CLockLayer_1 : public engine::Layer {
public:
    static constexpr int kSceneTag = 23433;
    static constexpr int kTouchPriority = 12;
    static CLockLayer_1* create();  // autoreleased; null when the layer cannot be set up
    bool init() override;
};
