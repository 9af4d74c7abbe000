// The feature-lock overlay of the main-menu scene (scene tag 23432): a targeted touch layer at priority 12,
// off until a lock is drawn on it.
#pragma once
#include "engine/Layer.h"

class CLockLayer : public engine::Layer {
public:
    static constexpr int kSceneTag = 23432;
    static constexpr int kTouchPriority = 12;
    static CLockLayer* create();  // autoreleased; null when the layer cannot be set up
    bool init() override;
    void SetEnable(bool on);
};
