// A blue flame glow of a given size at the window's centre, running for ever.
#pragma once
#include "engine/ParticleSystem.h"

class CCParticleGhostFire : public engine::ParticleSystemQuad {
public:
    static constexpr unsigned kParticles = 80;
    static constexpr float kDefaultSize = 30;
    static CCParticleGhostFire* create();
    static CCParticleGhostFire* create(float size);
    float GetSize() const { return m_fSize; }

protected:
    bool initGhostFire(float size, const engine::Color4F& start, const engine::Color4F& startVar);
    float m_fSize = kDefaultSize;
};
