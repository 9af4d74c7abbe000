/*
 * Configures an endless additive glow that starts at the window's centre, with colours supplied by
 * the caller. Both create functions end in initGhostFire, which derived flames can call with
 * colours of their own.
 */
#include "CCParticleGhostFire.h"

#include "engine/Director.h"

namespace {
constexpr float kSpeed = 30, kSpeedVar = 5, kAngle = 90, kAngleVar = 360;
constexpr float kLife = 0.25f, kLifeVar = 0.1f, kSizeVar = 10;
constexpr float kRatePerParticle = 4;
}  // namespace

CCParticleGhostFire* CCParticleGhostFire::create() {
    return create(kDefaultSize);
}

CCParticleGhostFire* CCParticleGhostFire::create(float size) {
    auto* s = new CCParticleGhostFire();
    return engine::AutoreleasedIf(s, s->initGhostFire(size, engine::Color4F(0.2f, 0.4f, 0.7f, 1.0f),
                                                      engine::Color4F(0, 0, 0.2f, 0.1f)));
}

bool CCParticleGhostFire::initGhostFire(float size, const engine::Color4F& start,
                                        const engine::Color4F& startVar) {
    if (!initWithTotalParticles(kParticles)) return false;
    m_fSize = size;
    duration = kDurationInfinity;
    emitterMode = EmitterMode::Gravity;
    gravity = engine::Point(0, 0);
    radialAccel = 0, radialAccelVar = 0;
    speed = kSpeed, speedVar = kSpeedVar;
    angle = kAngle, angleVar = kAngleVar;
    const engine::Size win = engine::Director::getInstance().getWinSize();
    // Only a starting place: a caller may move the system afterwards.
    setPosition(win.width * 0.5f, win.height * 0.5f);
    posVar = engine::Point(0, 0);
    life = kLife, lifeVar = kLifeVar;
    startSize = size, startSizeVar = kSizeVar;
    endSize = kStartSizeEqualToEndSize;
    // 80 particles times 4 gives 320 a second; at a mean life of 0.25 seconds that keeps about 80
    // alive, the full count. Changing kLife calls for a matching change of kRatePerParticle.
    emissionRate = static_cast<float>(totalParticles) * kRatePerParticle;
    startColor = start;
    startColorVar = startVar;
    // Black adds no light under additive blending, so particles fade out by darkening.
    endColor = engine::Color4F(0, 0, 0, 1.0f);
    endColorVar = engine::Color4F(0, 0, 0, 0);
    setBlendAdditive(true);
    return true;
}
