// A red flame glow of a given size at the window's centre, running for ever.
#pragma once
#include "CCParticleGhostFire.h"

class CCParticleGhostFireRed : public CCParticleGhostFire {
public:
    static CCParticleGhostFireRed* create(float size);
};
