// Rising numbers: one char-map number per gained value, each rising from the node and vanishing, started
// 0.3 s apart; the node removes itself after the last one.
#pragma once
#include <string>
#include <vector>

#include "engine/Node.h"

class OtherEffectNode : public engine::Node {
public:
    static constexpr float kStagger = 0.3f;
    static constexpr float kFadeInSeconds = 0.01f;
    static constexpr float kRiseSeconds = 1.5f;
    static constexpr float kRise = 200;
    static constexpr unsigned kGlyphSize = 30;

    static OtherEffectNode* create();  // null when the initialisation fails
    bool init() override { return true; }
    void update(float dt) override {}
    // Pairs of (style letter, number text); a trailing odd entry is ignored.
    void runEffect(const std::vector<std::string>& pairs);
    void effectEnd();
};
