// Quad particle systems: emission from plain settings, aging out, stop and reset, and bad property lists.
#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/ParticleSystem.h"
#include "engine/Plist.h"
#include "support/TestEnv.h"

namespace {

class ParticlesTest : public testenv::EngineTest {};

}  // namespace

// Follows one system through its life: steady emission, stop, the death of the last particles,
// reset, and a move off and back onto the scene.
TEST_F(ParticlesTest, EmitsAtItsRateAndAgesOut) {
    engine::ParticleSystemQuad* system = engine::ParticleSystemQuad::createWithTotalParticles(50);
    system->life = 1;
    system->emissionRate = 20;  // one every 0.05 s
    system->speed = 10;
    system->startSize = 4;
    system->endSize = engine::ParticleSystem::kStartSizeEqualToEndSize;
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance().runWithScene(scene);
    scene->addChild(system);
    // Each frame is slightly longer than the 0.05 s between particles, so rounding cannot push an
    // emission into the next frame: 10 * 0.0501 = 0.501 s gives 10 particles and not 9.
    testenv::StepFrames(10, 0.0501f);
    EXPECT_EQ(system->getParticleCount(), 10u);  // 0.5 s of emission
    // With the end size tied to the start size, particles of any age must still measure 4.
    for (const auto& p : system->getParticles()) EXPECT_FLOAT_EQ(p.size, 4);
    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    // 22 frames of 0.05 s make 1.1 s, longer than the 1 s life, so even a particle emitted just
    // before the stop is gone.
    testenv::StepFrames(22, 0.05f);
    EXPECT_EQ(system->getParticleCount(), 0u);
    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    // Taken off the stage with clean-up and put back, it still updates.
    system->retain();
    // The scene gives up its reference here, so the retain above keeps the system alive until
    // addChild takes a new one; only then is it released.
    system->removeFromParent();
    scene->addChild(system);
    system->release();
    testenv::StepFrames(3, 0.0501f);
    EXPECT_EQ(system->getParticleCount(), 3u);
}

TEST_F(ParticlesTest, DurationEndsEmission) {
    engine::ParticleSystemQuad* system = engine::ParticleSystemQuad::createWithTotalParticles(10);
    system->duration = 0.1f;
    system->life = 1;
    system->emissionRate = 10;
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance().runWithScene(scene);
    scene->addChild(system);
    // Five frames make 0.25 s, well past the duration of 0.1 s, so the system must have switched
    // itself off without stopSystem.
    testenv::StepFrames(5, 0.05f);
    EXPECT_FALSE(system->isActive());
}

TEST_F(ParticlesTest, PropertyListsWithoutACountMakeNothing) {
    const struct {
        const char* name;
        const char* xml;
    } cases[] = {
        {"no count", "<plist><dict><key>duration</key><real>1</real></dict></plist>"},
        {"zero count", "<plist><dict><key>maxParticles</key><integer>0</integer></dict></plist>"},
        {"not a dictionary", "<plist><array/></plist>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PlistValue dict;
        // The parser's result is not checked, as the case is about what initWithDictionary makes
        // of the value it is handed.
        engine::ParsePlist(c.xml, dict);
        engine::ParticleSystemQuad system;
        EXPECT_FALSE(system.initWithDictionary(dict));
    }
    engine::PlistValue huge;
    ASSERT_TRUE(engine::ParsePlist(
        "<plist><dict><key>maxParticles</key><integer>99999999</integer></dict></plist>", huge));
    engine::ParticleSystemQuad system;
    ASSERT_TRUE(system.initWithDictionary(huge));
    // A count that is too large is cut to the maximum instead of being refused, unlike a count of
    // zero or none.
    EXPECT_EQ(system.totalParticles, engine::ParticleSystem::kMaxParticles);
    EXPECT_EQ(engine::ParticleSystemQuad::create("asset/particle/none.plist"), nullptr);
}
