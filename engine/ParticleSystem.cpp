/*
 * Runs an emitter whose public settings come from code or a property list. Each update first
 * spawns particles at the emission rate, then ages the live ones, moves them and removes the
 * expired. A particle draws its random start values and per-second changes once, at birth, so
 * later changes to most settings reach new particles only, while gravity and the emitter mode are
 * read at each step. Initialisation must come first, since it sets the particle limit and
 * schedules the update. Stopping ends emission but lets live particles finish.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Texture.h"

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// A missing key reads as 0, as do NaN and infinity, which strtod accepts from text. The clamp
// keeps the double within float range before it is narrowed.
float Number(const PlistValue& dict, const char* key) {
    const double v = dict[key].asDouble();
    return std::isfinite(v) ? float(std::clamp(v, -1.0e30, 1.0e30)) : 0.0f;
}

// Joins the prefix and the channel name, so "startColor" reads "startColorRed" and so on. A
// missing channel is 0, which for alpha means transparent.
Color4F ColourOf(const PlistValue& dict, const std::string& prefix) {
    return Color4F(Number(dict, (prefix + "Red").c_str()), Number(dict, (prefix + "Green").c_str()),
                   Number(dict, (prefix + "Blue").c_str()), Number(dict, (prefix + "Alpha").c_str()));
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

ParticleSystem::~ParticleSystem() {
    SafeRelease(m_texture);
}

// Larger counts are cut to kMaxParticles. Reserving up front avoids reallocation during emission
// unless totalParticles is raised later.
bool ParticleSystem::initWithTotalParticles(unsigned count) {
    totalParticles = std::min(count, kMaxParticles);
    m_particles.clear();
    m_particles.reserve(totalParticles);
    m_active = true;
    m_blend = BlendFunc{blend::kSrcAlpha, blend::kOneMinusSrcAlpha};
    scheduleUpdate();
    return true;
}

bool ParticleSystem::initWithDictionary(const PlistValue& dict, const std::string& folder) {
    const double count = dict["maxParticles"].asDouble();
    // Written as a negated comparison so that NaN is refused along with counts below 1.
    if (!dict.isDict() || !(count >= 1)) {
        log("--ParticleSystem::initWithDictionary no particle count");
        return false;
    }
    // The limit is tested on the double, because converting one too large for unsigned is
    // undefined. This call also has to precede the blend settings below, as it resets the blend
    // function.
    initWithTotalParticles(count > kMaxParticles ? kMaxParticles : unsigned(count));
    // -1 means endless. A missing duration reads as 0, which ends emission at the first update
    // with a positive step.
    duration = Number(dict, "duration");
    emitterMode = dict["emitterType"].asInt() == 1 ? EmitterMode::Radius : EmitterMode::Gravity;
    angle = Number(dict, "angle");
    angleVar = Number(dict, "angleVariance");
    speed = Number(dict, "speed");
    speedVar = Number(dict, "speedVariance");
    gravity = Point(Number(dict, "gravityx"), Number(dict, "gravityy"));
    radialAccel = Number(dict, "radialAcceleration");
    radialAccelVar = Number(dict, "radialAccelVariance");
    tangentialAccel = Number(dict, "tangentialAcceleration");
    tangentialAccelVar = Number(dict, "tangentialAccelVariance");
    // The file's maximum radius is where particles start and its minimum is where they end; a
    // minimum of -1 keeps the radius constant.
    startRadius = Number(dict, "maxRadius");
    startRadiusVar = Number(dict, "maxRadiusVariance");
    endRadius = Number(dict, "minRadius");
    endRadiusVar = Number(dict, "minRadiusVariance");
    rotatePerSecond = Number(dict, "rotatePerSecond");
    rotatePerSecondVar = Number(dict, "rotatePerSecondVariance");
    life = std::max(0.0f, Number(dict, "particleLifespan"));
    lifeVar = Number(dict, "particleLifespanVariance");
    startSize = Number(dict, "startParticleSize");
    startSizeVar = Number(dict, "startParticleSizeVariance");
    endSize = Number(dict, "finishParticleSize");
    endSizeVar = Number(dict, "finishParticleSizeVariance");
    startSpin = Number(dict, "rotationStart");
    startSpinVar = Number(dict, "rotationStartVariance");
    endSpin = Number(dict, "rotationEnd");
    endSpinVar = Number(dict, "rotationEndVariance");
    posVar = Point(Number(dict, "sourcePositionVariancex"), Number(dict, "sourcePositionVariancey"));
    startColor = ColourOf(dict, "startColor");
    startColorVar = ColourOf(dict, "startColorVariance");
    endColor = ColourOf(dict, "finishColor");
    endColorVar = ColourOf(dict, "finishColorVariance");
    if (dict.has("blendFuncSource"))
        m_blend = BlendFunc{unsigned(dict["blendFuncSource"].asInt()),
                            unsigned(dict["blendFuncDestination"].asInt())};
    // Aims to keep the system full: 500 particles living 2 seconds need 250 a second. A life of 0
    // gives rate 0, and update then emits nothing.
    emissionRate = life > 0 ? float(totalParticles) / life : 0;
    const std::string texture = dict["textureFileName"].asString();
    if (!texture.empty()) {
        auto& files = FileUtils::getInstance();
        const std::string beside = folder + texture;
        // An image next to the property list wins; otherwise the name goes to the texture cache as
        // written.
        setTexture(TextureCache::getInstance().addImage(
            !folder.empty() && files.isFileExist(beside) ? beside : texture));
    }
    return true;
}

bool ParticleSystem::initWithFile(const std::string& plist) {
    PlistValue dict;
    if (!LoadPlistFile(plist, dict) || !dict.isDict()) {
        log("--ParticleSystem::initWithFile cannot read %s", plist.c_str());
        return false;
    }
    const size_t slash = plist.rfind('/');
    // The folder keeps its slash so that a file name can be appended directly: "fx/fire.plist"
    // gives "fx/".
    return initWithDictionary(dict, slash == std::string::npos ? "" : plist.substr(0, slash + 1));
}

void ParticleSystem::setTexture(Texture2D* texture) {
    // Retains before releasing, so setting the texture already held cannot destroy it in between.
    // Null just drops the current one.
    if (texture) texture->retain();
    SafeRelease(m_texture);
    m_texture = texture;
}

void ParticleSystem::setTextureWithRect(Texture2D* texture, const Rect& rect) {
    setTexture(texture);
    m_textureRect = rect;
}

void ParticleSystem::setBlendAdditive(bool on) {
    blendAdditive = on;
    m_blend =
        on ? BlendFunc{blend::kSrcAlpha, blend::kOne} : BlendFunc{blend::kSrcAlpha, blend::kOneMinusSrcAlpha};
}

// The random generator is not reseeded, so a restarted effect continues its sequence instead of
// repeating the first run.
void ParticleSystem::resetSystem() {
    m_active = true;
    m_elapsed = 0;
    m_emitCounter = 0;
    m_particles.clear();
}

void ParticleSystem::stopSystem() {
    m_active = false;
    m_elapsed = duration;
    m_emitCounter = 0;
}

void ParticleSystem::onEnter() {
    // The base class enters first; the check then avoids scheduling a second update for a node
    // that still has one.
    Node::onEnter();
    // Taken off the stage with clean-up and added again: the update comes back with it.
    if (!Director::getInstance().getScheduler()->hasUpdate(this)) scheduleUpdate();
}

// The generator starts from a fixed seed, so new systems with the same settings and the same steps
// play out alike.
float ParticleSystem::random11() {
    return std::uniform_real_distribution<float>(-1.0f, 1.0f)(m_random);
}

bool ParticleSystem::addParticle() {
    if (isFull()) return false;
    m_particles.emplace_back();
    initParticle(m_particles.back());
    return true;
}

void ParticleSystem::initParticle(Particle& p) {
    // A life of 0 or less after variance becomes 0, and the particle is then removed in the same
    // update that spawned it.
    p.timeToLive = std::max(0.0f, life + lifeVar * random11());
    p.pos = Point(sourcePosition.x + posVar.x * random11(), sourcePosition.y + posVar.y * random11());
    p.startPos = m_position;
    const Color4F start(Clamp01(startColor.r + startColorVar.r * random11()),
                        Clamp01(startColor.g + startColorVar.g * random11()),
                        Clamp01(startColor.b + startColorVar.b * random11()),
                        Clamp01(startColor.a + startColorVar.a * random11()));
    const Color4F end(
        Clamp01(endColor.r + endColorVar.r * random11()), Clamp01(endColor.g + endColorVar.g * random11()),
        Clamp01(endColor.b + endColorVar.b * random11()), Clamp01(endColor.a + endColorVar.a * random11()));
    p.color = start;
    // Stands in for a zero life so that the divisions below stay finite.
    const float ttl = p.timeToLive > 0 ? p.timeToLive : 1;
    // Change per second that reaches the end colour as life runs out: red from 0.8 to 0 over 2
    // seconds gives -0.4.
    p.deltaColor = Color4F((end.r - start.r) / ttl, (end.g - start.g) / ttl, (end.b - start.b) / ttl,
                           (end.a - start.a) / ttl);
    p.size = std::max(0.0f, startSize + startSizeVar * random11());
    // The marker is -1 and is compared exactly, so it must be tested before the end size is
    // clamped to 0 or more.
    if (endSize == kStartSizeEqualToEndSize) {
        p.deltaSize = 0;
    } else {
        p.deltaSize = (std::max(0.0f, endSize + endSizeVar * random11()) - p.size) / ttl;
    }
    const float spinStart = startSpin + startSpinVar * random11();
    p.rotation = spinStart;
    p.deltaRotation = (endSpin + endSpinVar * random11() - spinStart) / ttl;
    const float a = (angle + angleVar * random11()) * kDegToRad;
    if (emitterMode == EmitterMode::Gravity) {
        const float s = speed + speedVar * random11();
        p.dir = Point(std::cos(a) * s, std::sin(a) * s);
        p.radialAccel = radialAccel + radialAccelVar * random11();
        p.tangentialAccel = tangentialAccel + tangentialAccelVar * random11();
    } else {
        p.radius = startRadius + startRadiusVar * random11();
        p.deltaRadius = endRadius == kStartRadiusEqualToEndRadius
                            ? 0
                            : (endRadius + endRadiusVar * random11() - p.radius) / ttl;
        p.angle = a;
        // Holds radians per second despite its name, to match the angle: 90 in the settings
        // becomes about 1.57.
        p.degreesPerSecond = (rotatePerSecond + rotatePerSecondVar * random11()) * kDegToRad;
    }
}

void ParticleSystem::updateParticle(Particle& p, float dt) {
    if (emitterMode == EmitterMode::Gravity) {
        Point radial;
        const float length = std::sqrt(p.pos.x * p.pos.x + p.pos.y * p.pos.y);
        // At the exact origin there is no outward direction, so radial and tangential pull are
        // both zero and only gravity acts.
        if (length > 0) radial = Point(p.pos.x / length, p.pos.y / length);
        // The outward unit vector turned a quarter counter-clockwise, taken before radial is
        // scaled below. At (3, 4) outward is (0.6, 0.8) and tangential is (-0.8, 0.6).
        const Point tangential(-radial.y * p.tangentialAccel, radial.x * p.tangentialAccel);
        radial = radial * p.radialAccel;
        // Velocity changes before position, so the new velocity already counts in this step.
        p.dir = p.dir + (radial + tangential + gravity) * dt;
        p.pos = p.pos + p.dir * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        // Recomputed from angle and radius alone, so the previous position has no effect in this
        // mode.
        p.pos = Point(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
    }
    p.color = Color4F(p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
                      p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt);
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::update(float dt) {
    if (m_active && emissionRate > 0) {
        const float rate = 1.0f / emissionRate;
        // Time does not build up while the system is full, which avoids a burst of owed particles
        // once room appears.
        if (!isFull()) m_emitCounter += dt;
        while (!isFull() && m_emitCounter > rate) {
            addParticle();
            // Keeps the remainder for the next frame. At 96 a second, a 0.05 second step emits 4
            // and carries over about 0.008.
            m_emitCounter -= rate;
        }
        m_elapsed += dt;
        if (duration != kDurationInfinity && duration < m_elapsed) stopSystem();
    }
    // Particles spawned above are aged by the same step.
    for (size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive > 0) {
            updateParticle(p, dt);
            ++i;
        } else {
            // Fills the gap with the last particle to avoid shifting the rest, so order is not
            // kept. The index stays put because the moved particle has not been aged yet.
            m_particles[i] = m_particles.back();
            m_particles.pop_back();
        }
    }
    // Kept last, since leaving the parent may release the final reference to this object.
    if (!m_active && m_particles.empty() && autoRemoveOnFinish) removeFromParent();
}

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plist) {
    auto* system = new ParticleSystemQuad();
    if (!system->initWithFile(plist)) {
        // Drops the reference from new, which destroys the half-made system.
        system->release();
        return nullptr;
    }
    system->autorelease();
    return system;
}

ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(unsigned count) {
    auto* system = new ParticleSystemQuad();
    system->initWithTotalParticles(count);
    system->autorelease();
    return system;
}

}  // namespace engine
