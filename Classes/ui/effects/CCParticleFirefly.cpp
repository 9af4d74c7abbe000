/*
 * Sets up an endless additive emitter whose sparks each take one of three fixed colours. The three
 * create functions share CreateSized and differ only in particle count. Per spark, initParticle
 * picks the colour and updateParticle holds it while the alpha changes.
 */
#include "CCParticleFirefly.h"

#include "foundation/QvoMath.h"

namespace {
constexpr float kSpeed = 20, kSpeedVar = 5, kAngle = 90, kAngleVar = 20;
constexpr float kPosVarX = 110;
constexpr float kLife = 10, kStartSize = 8, kStartSizeVar = 2, kRate = 5;
const engine::Color4F kColours[] = {{1, 1, 1, 1}, {0.933f, 1, 0.125f, 1}, {0.415f, 0.811f, 1, 1}};

}  // namespace

template <typename T>
T* CCParticleFirefly::CreateSized() {
    auto* s = new T();
    // T::kParticles finds the constant of the class being made, because each derived class hides
    // the base's count with its own.
    return engine::AutoreleasedIf(s, s->initFirefly(T::kParticles));
}

CCParticleFirefly* CCParticleFirefly::create() {
    return CreateSized<CCParticleFirefly>();
}

CCParticleFirefly_he* CCParticleFirefly_he::create() {
    return CreateSized<CCParticleFirefly_he>();
}

CCParticleFirefly_sm* CCParticleFirefly_sm::create() {
    return CreateSized<CCParticleFirefly_sm>();
}

bool CCParticleFirefly::initFirefly(unsigned count) {
    if (!initWithTotalParticles(count)) return false;
    duration = kDurationInfinity;
    emitterMode = EmitterMode::Gravity;
    gravity = engine::Point(0, 0);
    radialAccel = 0, radialAccelVar = 0;
    speed = kSpeed, speedVar = kSpeedVar;
    angle = kAngle, angleVar = kAngleVar;
    posVar = engine::Point(kPosVarX, 0);
    life = kLife, lifeVar = 0;
    startSize = kStartSize, startSizeVar = kStartSizeVar;
    endSize = kStartSizeEqualToEndSize;
    // Five sparks a second, each living 10 seconds, come to about 50 alive at once.
    emissionRate = kRate;
    startColor = engine::Color4F(0.5f, 0.5f, 0.5f, 1.0f);
    startColorVar = engine::Color4F(0.5f, 0.5f, 0.5f, 0.1f);
    endColor = engine::Color4F(0.1f, 0.1f, 0.1f, 0.2f);
    endColorVar = engine::Color4F(0.1f, 0.1f, 0.1f, 0.2f);
    setBlendAdditive(true);
    return true;
}

void CCParticleFirefly::initParticle(Particle& p) {
    ParticleSystem::initParticle(p);
    // The 3 is the number of entries in kColours and must change with it.
    const engine::Color4F& c = kColours[random_seam::Draw() % 3];
    p.color = engine::Color4F(c.r, c.g, c.b, p.color.a);
}

void CCParticleFirefly::updateParticle(Particle& p, float dt) {
    // Saved before the base update, which moves the colour along too. With deltaColor.a at -0.08
    // and dt at 0.5, alpha drops by 0.2.
    const engine::Color4F colour = p.color;
    ParticleSystem::updateParticle(p, dt);
    p.color = engine::Color4F(colour.r, colour.g, colour.b, colour.a + p.deltaColor.a * dt * m_fAlphaRate);
}
