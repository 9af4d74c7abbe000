// Ready-made particle effects: each a quad particle system with settings of its own, running at the node's
// origin. The settings are this engine's own choices for each look.
#pragma once
#include "engine/ParticleSystem.h"

namespace engine {

enum class ParticleEffect {
    Fire,
    Fireworks,
    Sun,
    Galaxy,
    Flower,
    Meteor,
    Spiral,
    Explosion,
    Smoke,
    Snow,
    Rain
};

// Autoreleased; the effect's own particle count unless one is given.
ParticleSystemQuad* CreateParticleEffect(ParticleEffect effect, unsigned totalParticles = 0);
unsigned DefaultParticleCount(ParticleEffect effect);

}  // namespace engine
