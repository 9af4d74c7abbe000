// The duel replay's background: a dark picture at the window centre, and on a tall screen the top strip.
#pragma once
#include "engine/Layer.h"

class CBlackLayer : public engine::Layer {
public:
    static CBlackLayer* create();
    bool init() override;
};
