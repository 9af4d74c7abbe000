// A shake: the target jumps around the place it had when the action started, each frame to a new random
// offset of up to the strength times the progress, and returns to that place when the action stops.
#pragma once
#include "engine/Action.h"
#include "engine/Geometry.h"

class CCShake : public engine::ActionInterval {
public:
    static CCShake* create(float duration, float strengthX, float strengthY);
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;
    void stop() override;

    const engine::Point& getStart() const { return m_start; }

private:
    CCShake() = default;
    static float Draw();  // uniformly in -1 .. 1

    float m_strengthX = 0, m_strengthY = 0;
    engine::Point m_start;
};
