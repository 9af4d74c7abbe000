// The tutorial overlay of the main-menu scene (scene tag 12321). What the menu kit needs of it: the message
// boxes switch its touches off while they are open and back on when they close.
#pragma once
#include "engine/Layer.h"

class CGuideLayer : public engine::Layer {
public:
    static constexpr int kSceneTag = 12321;
    static CGuideLayer* create();  // autoreleased
    bool init() override;

    // Touch on when it is off, and off when it is on.
    void SetCallFunEnabel();
    void SetCallFunUnable();
};
