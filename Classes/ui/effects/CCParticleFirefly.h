// Drifting sparks, each white, yellow-green or light blue; only their alpha changes over their life, five
// times as fast as the colour change rate.
#pragma once
#include "engine/ParticleSystem.h"

class CCParticleFirefly : public engine::ParticleSystemQuad {
public:
    static constexpr unsigned kParticles = 100;
    static constexpr float kAlphaRate = 5;
    static CCParticleFirefly* create();

protected:
    // A new T of T::kParticles sparks, autoreleased; null when it cannot start.
    template <typename T>
    static T* CreateSized();
    bool initFirefly(unsigned count);
    void initParticle(Particle& p) override;
    void updateParticle(Particle& p, float dt) override;
    float m_fAlphaRate = kAlphaRate;
};

class CCParticleFirefly_he : public CCParticleFirefly {
public:
    static constexpr unsigned kParticles = 200;
    static CCParticleFirefly_he* create();
};

class CCParticleFirefly_sm : public CCParticleFirefly {
public:
    static constexpr unsigned kParticles = 50;
    static CCParticleFirefly_sm* create();
};
