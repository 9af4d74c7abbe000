/*
 * Runs the inherited flame setup with red start colours, and returns null when that setup fails.
 */
#include "CCParticleGhostFireRed.h"

CCParticleGhostFireRed* CCParticleGhostFireRed::create(float size) {
    auto* s = new CCParticleGhostFireRed();
    return engine::AutoreleasedIf(s, s->initGhostFire(size, engine::Color4F(0.99f, 0.1f, 0.2f, 1.0f),
                                                      engine::Color4F(0.98f, 0, 0, 0.1f)));
}
