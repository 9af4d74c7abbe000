// Quad particle systems: an emitter with plain settings (set from code or read from a property list) that
// spawns, moves and ages particles on the node's per-frame update.
#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Plist.h"

namespace engine {

class Texture2D;

class ParticleSystem : public Node {
public:
    static constexpr float kDurationInfinity = -1;
    static constexpr float kStartSizeEqualToEndSize = -1;
    static constexpr float kStartRadiusEqualToEndRadius = -1;
    static constexpr unsigned kMaxParticles = 10000;  // larger counts from a file are cut to this

    enum class EmitterMode { Gravity = 0, Radius = 1 };

    struct Particle {
        Point pos, startPos;
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float timeToLive = 0;
        Point dir;  // gravity mode: velocity
        float radialAccel = 0, tangentialAccel = 0;
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;  // radius mode
    };

    // Settings; all may be changed from code at any time.
    unsigned totalParticles = 0;
    float duration = kDurationInfinity;
    EmitterMode emitterMode = EmitterMode::Gravity;
    Point gravity;
    float speed = 0, speedVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;
    float radialAccel = 0, radialAccelVar = 0;
    float startRadius = 0, startRadiusVar = 0, endRadius = 0, endRadiusVar = 0;
    float rotatePerSecond = 0, rotatePerSecondVar = 0;
    float angle = 0, angleVar = 0;
    float life = 0, lifeVar = 0;
    float startSize = 0, startSizeVar = 0, endSize = 0, endSizeVar = 0;
    float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
    Point sourcePosition, posVar;
    float emissionRate = 0;
    Color4F startColor, startColorVar{0, 0, 0, 0}, endColor, endColorVar{0, 0, 0, 0};
    bool autoRemoveOnFinish = false;
    bool blendAdditive = false;  // drawn with (source alpha, one)

    ~ParticleSystem() override;
    bool initWithTotalParticles(unsigned count);
    // Reads the emitter settings of a property-list dictionary; false when it holds no particle count.
    bool initWithDictionary(const PlistValue& dict, const std::string& folder = "");
    bool initWithFile(const std::string& plist);

    void resetSystem();  // restarts emission from time 0 and drops live particles
    void stopSystem();   // stops emitting; live particles age out
    bool isActive() const { return m_active; }
    bool isFull() const { return m_particles.size() >= totalParticles; }
    unsigned getParticleCount() const { return unsigned(m_particles.size()); }
    const std::vector<Particle>& getParticles() const { return m_particles; }
    float getElapsed() const { return m_elapsed; }

    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_texture; }
    // The texture with the part of it each particle shows.
    void setTextureWithRect(Texture2D* texture, const Rect& rect);
    const Rect& getTextureRect() const { return m_textureRect; }
    void setBlendAdditive(bool on);

    void onEnter() override;
    void update(float dt) override;

protected:
    // Hooks for systems made in code: a new particle's start values, and one particle's step.
    virtual void initParticle(Particle& p);
    virtual void updateParticle(Particle& p, float dt);
    float random11();  // -1 .. 1

private:
    bool addParticle();

    std::vector<Particle> m_particles;
    bool m_active = true;
    float m_elapsed = 0;
    float m_emitCounter = 0;
    Texture2D* m_texture = nullptr;
    Rect m_textureRect;
    std::minstd_rand m_random{1};
};

class ParticleSystemQuad : public ParticleSystem {
public:
    static ParticleSystemQuad* create(const std::string& plist);  // autoreleased; null when it cannot be made
    static ParticleSystemQuad* createWithTotalParticles(unsigned count);
};

}  // namespace engine
