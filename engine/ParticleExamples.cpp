/*
 * Builds a particle system for a named effect by copying one row of a constant table into its
 * public settings. The enum value is the row index, so a new effect needs a row at the matching
 * place in the table. Values that depend on the particle count or the window size are worked out
 * after the copy, and snow and rain then replace the row's spawn area. No texture is set here, and
 * the returned system is already active and emits as its updates arrive.
 */
#include "engine/ParticleExamples.h"

#include "engine/Director.h"

namespace engine {

namespace {

// The rows fill this struct by position, so adding or moving a field means changing each row too.
// It holds no radius-mode settings and no end-size variance, which keep the defaults of
// ParticleSystem.
struct Look {
    // Used when the caller passes 0 particles, and also what DefaultParticleCount reports.
    unsigned count;
    // Seconds of emission, not of particle life: at 0.1 emission stops, while particles already
    // out live on for their own time.
    float duration;
    ParticleSystem::EmitterMode mode;
    Point gravity;
    // Each Var is the largest deviation either way from its base value. An angle of 90 points
    // along positive y, and 90 with a variance of 360 covers the full circle.
    float speed, speedVar, angle, angleVar;
    // Positive radial values push away from the origin and negative ones pull towards it, so
    // galaxy's -75 draws particles in while its tangential 75 turns them.
    float radial, radialVar, tangential, tangentialVar;
    // Seconds; snow's 45 with variance 15 gives lives between 30 and 60.
    float life, lifeVar;
    // An endSize of kStartSizeEqualToEndSize keeps each particle at the size it was born with,
    // while 0 shrinks it away over its life.
    float startSize, startSizeVar, endSize;
    // Channels vary separately and are clamped to 0..1, so 0.5 with variance 0.5 spans the whole
    // range of a channel.
    Color4F start, startVar, end, endVar;
    // Snow's 0.1 gives 700 / 45 x 0.1, about 1.6 flakes a second, which keeps far fewer alive than
    // its count allows.
    float rateShare;  // emission rate = count / life x share
    bool additive;
    float posVarX, posVarY;
};

// One row per effect, in the order of ParticleEffect.
const Look kLooks[] = {
    // fire: rises in a narrow column, orange to transparent
    {240,
     ParticleSystem::kDurationInfinity,
     ParticleSystem::EmitterMode::Gravity,
     {0, 0},
     55,
     18,
     90,
     12,
     0,
     0,
     0,
     0,
     2.5f,
     0.3f,
     48,
     8,
     ParticleSystem::kStartSizeEqualToEndSize,
     {0.8f, 0.3f, 0.1f, 1},
     {0, 0, 0, 0},
     {0, 0, 0, 0},
     {0, 0, 0, 0},
     1,
     true,
     40,
     18},
    // fireworks: thrown up and falling back
    {1200,
     ParticleSystem::kDurationInfinity,
     ParticleSystem::EmitterMode::Gravity,
     {0, -95},
     170,
     45,
     90,
     25,
     0,
     0,
     0,
     0,
     3.2f,
     0.8f,
     7,
     2,
     ParticleSystem::kStartSizeEqualToEndSize,
     {0.5f, 0.5f, 0.5f, 1},
     {0.5f, 0.5f, 0.5f, 0.1f},
     {0.1f, 0.1f, 0.1f, 0.2f},
     {0.1f, 0.1f, 0.1f, 0.2f},
     1,
     false,
     0,
     0},
    // sun: a glowing ball
    {380,
     ParticleSystem::kDurationInfinity,
     ParticleSystem::EmitterMode::Gravity,
     {0, 0},
     22,
     5,
     90,
     360,
     0,
     0,
     0,
     0,
     0.9f,
     0.4f,
     36,
     12,
     ParticleSystem::kStartSizeEqualToEndSize,
     {0.75f, 0.3f, 0.05f, 1},
     {0, 0, 0, 0},
     {0, 0, 0, 1},
     {0, 0, 0, 0},
     1,
     true,
     0,
     0},
    // galaxy: swirls inward
    {220,
     ParticleSystem::kDurationInfinity,
     ParticleSystem::EmitterMode::Gravity,
     {0, 0},
     60,
     10,
     90,
     360,
     -75,
     0,
     75,
     0,
     3.8f,
     1,
     36,
     10,
     ParticleSystem::kStartSizeEqualToEndSize,
     {0.12f, 0.25f, 0.75f, 1},
     {0, 0, 0.5f, 0},
     {0, 0, 0, 1},
     {0, 0, 0, 0},
     1,
     true,
     0,
     0},
    // flower: petals pushed outward
    {260,
     ParticleSystem::kDurationInfinity,
     ParticleSystem::EmitterMode::Gravity,
     {0, 0},
     75,
     10,
     90,
     360,
     -55,
     0,
     14,
     0,
     3.8f,
     1,
     28,
     10,
     ParticleSystem::kStartSizeEqualToEndSize,
     {0.5f, 0.5f, 0.5f, 1},
     {0.5f, 0.5f, 0.5f, 0.5f},
     {0, 0, 0, 1},
     {0, 0, 0, 0},
     1,
     true,
     0,
     0},
    // meteor: a streak pulled to one side
    {150,
     ParticleSystem::kDurationInfinity,
     ParticleSystem::EmitterMode::Gravity,
     {-190, 190},
     14,
     2,
     90,
     360,
     0,
     0,
     0,
     0,
     1.8f,
     0.1f,
     56,
     10,
     ParticleSystem::kStartSizeEqualToEndSize,
     {0.2f, 0.4f, 0.7f, 1},
     {0, 0, 0.2f, 0.1f},
     {0, 0, 0, 1},
     {0, 0, 0, 0},
     1,
     true,
     0,
     0},
    // spiral: turning arms
    {520,
     ParticleSystem::kDurationInfinity,
     ParticleSystem::EmitterMode::Gravity,
     {0, 0},
     140,
     0,
     90,
     0,
     -360,
     0,
     45,
     0,
     11,
     0,
     18,
     0,
     18,
     {0.5f, 0.5f, 0.5f, 1},
     {0.5f, 0.5f, 0.5f, 0},
     {0.5f, 0.5f, 0.5f, 1},
     {0.5f, 0.5f, 0.5f, 0},
     1,
     false,
     0,
     0},
    // explosion: one burst
    {720,
     0.1f,
     ParticleSystem::EmitterMode::Gravity,
     {0, 0},
     75,
     40,
     90,
     360,
     0,
     0,
     0,
     0,
     4.5f,
     2,
     14,
     5,
     0,
     {0.7f, 0.1f, 0.2f, 1},
     {0.5f, 0.5f, 0.5f, 0},
     {0.5f, 0.5f, 0.5f, 0},
     {0.5f, 0.5f, 0.5f, 0},
     1,
     false,
     0,
     0},
    // smoke: slow grey puffs
    {180,
     ParticleSystem::kDurationInfinity,
     ParticleSystem::EmitterMode::Gravity,
     {0, 0},
     28,
     10,
     90,
     5,
     0,
     0,
     0,
     0,
     4,
     1,
     60,
     10,
     ParticleSystem::kStartSizeEqualToEndSize,
     {0.8f, 0.8f, 0.8f, 1},
     {0.02f, 0.02f, 0.02f, 0},
     {0, 0, 0, 1},
     {0, 0, 0, 0},
     1,
     false,
     20,
     0},
    // snow: drifting down across the width
    {700,
     ParticleSystem::kDurationInfinity,
     ParticleSystem::EmitterMode::Gravity,
     {0, -1},
     6,
     1,
     -90,
     5,
     0,
     1,
     0,
     1,
     45,
     15,
     10,
     5,
     ParticleSystem::kStartSizeEqualToEndSize,
     {1, 1, 1, 1},
     {0, 0, 0, 0},
     {1, 1, 1, 0},
     {0, 0, 0, 0},
     0.1f,
     false,
     0,
     0},
    // rain: fast thin drops
    {1000,
     ParticleSystem::kDurationInfinity,
     ParticleSystem::EmitterMode::Gravity,
     {10, -10},
     130,
     30,
     -90,
     5,
     0,
     1,
     0,
     1,
     4.5f,
     0,
     4,
     2,
     ParticleSystem::kStartSizeEqualToEndSize,
     {0.7f, 0.8f, 1, 1},
     {0, 0, 0, 0},
     {0.7f, 0.8f, 1, 0.5f},
     {0, 0, 0, 0},
     1,
     false,
     0,
     0},
};

}  // namespace

unsigned DefaultParticleCount(ParticleEffect effect) {
    // The index is not range checked, so the value must be a real enumerator.
    return kLooks[static_cast<int>(effect)].count;
}

ParticleSystemQuad* CreateParticleEffect(ParticleEffect effect, unsigned totalParticles) {
    const Look& l = kLooks[static_cast<int>(effect)];
    // The system comes back autoreleased, so a caller that wants to keep it must retain it or add
    // it to a parent.
    ParticleSystemQuad* s =
        ParticleSystemQuad::createWithTotalParticles(totalParticles ? totalParticles : l.count);
    s->duration = l.duration;
    s->emitterMode = l.mode;
    s->gravity = l.gravity;
    s->speed = l.speed, s->speedVar = l.speedVar;
    s->angle = l.angle, s->angleVar = l.angleVar;
    s->radialAccel = l.radial, s->radialAccelVar = l.radialVar;
    s->tangentialAccel = l.tangential, s->tangentialAccelVar = l.tangentialVar;
    s->life = l.life, s->lifeVar = l.lifeVar;
    s->startSize = l.startSize, s->startSizeVar = l.startSizeVar, s->endSize = l.endSize;
    s->startColor = l.start, s->startColorVar = l.startVar, s->endColor = l.end, s->endColorVar = l.endVar;
    // Uses the system's own totalParticles because creation may have capped the request. Fire with
    // its default count gives 240 / 2.5 = 96 a second; asking for 20000 gives 10000 / 2.5 = 4000.
    s->emissionRate = l.life > 0 ? static_cast<float>(s->totalParticles) / l.life * l.rateShare : 0;
    s->posVar = Point(l.posVarX, l.posVarY);
    const Size win = Director::getInstance().getWinSize();
    if (effect == ParticleEffect::Snow || effect == ParticleEffect::Rain) {
        // Must follow the copy of the row's posVar, which is zero for both effects. The variance
        // reaches both ways, so half the width covers all of it: a 480 wide window gives x from
        // -240 to 240.
        s->posVar = Point(win.width * 0.5f, 0);
        // With the node at the centre of the window, particles start 10 units above the top edge,
        // out of view.
        s->sourcePosition = Point(0, win.height * 0.5f + 10);
    }
    // Goes through the setter because it changes the blend function as well as the flag; writing
    // the field alone would leave the blend function as it was.
    s->setBlendAdditive(l.additive);
    return s;
}

}  // namespace engine
