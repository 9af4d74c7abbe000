/*
 * Builds one particle system from a kind number, gives it a texture and hangs it in a game layer.
 * Create runs Init, which gets the system from MakeSystem and stores it only once the picture has
 * loaded. The position and order calls then act on that stored system and do nothing without it.
 * The object holds its own reference to the system, which the destructor gives back.
 */
#include "CCAnimeParticle.h"

#include "CCParticleFirefly.h"
#include "CCParticleGhostFire.h"
#include "CCParticleGhostFireRed.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/ParticleExamples.h"
#include "engine/Texture.h"
#include "foundation/QvoMath.h"
#include "foundation/ResourceManager.h"
#include "ui/CCGameLayer.h"

namespace {
constexpr int kKindGhostWide = 0, kKindGhost30 = 1, kKindFirstReady = 2, kKindLastReady = 12;
constexpr int kKindFirefly = 13, kKindGhostRed = 14, kKindFireflyHe = 15, kKindFireflySm = 16;
constexpr float kGhostSize = 30;

// base + a draw below `range`; a range below 1 adds nothing.
float SizeFrom(float base, int range) {
    // The range test also keeps the remainder from dividing by zero on a very narrow window. A
    // window 960 wide gives kind 0 a base and range of 60, so sizes from 60 to 119; kind 14 gets
    // 30 to 44.
    return base + static_cast<float>(range > 0 ? random_seam::Draw() % range : 0);
}
}  // namespace

CCAnimeParticle* CCAnimeParticle::Create(const std::string& texture, int kind, CCGameLayer* layer) {
    auto* p = new CCAnimeParticle();
    if (!p->Init(texture, kind, layer)) {
        delete p;
        return nullptr;
    }
    return p;
}

engine::ParticleSystem* CCAnimeParticle::MakeSystem(int kind) {
    const float w = engine::Director::getInstance().getWinSize().width;
    if (kind == kKindGhostWide)
        return CCParticleGhostFire::create(SizeFrom(w / 16, static_cast<int>(w / 16)));
    if (kind == kKindGhost30) return CCParticleGhostFire::create(kGhostSize);
    // These kinds map onto the engine's ready effects by subtracting 2, so kind 2 is effect 0 and
    // kind 12 is effect 10. The order of that engine enum therefore matters here.
    if (kind >= kKindFirstReady && kind <= kKindLastReady)
        return engine::CreateParticleEffect(static_cast<engine::ParticleEffect>(kind - kKindFirstReady));
    if (kind == kKindFirefly) return CCParticleFirefly::create();
    if (kind == kKindGhostRed)
        return CCParticleGhostFireRed::create(SizeFrom(w / 32, static_cast<int>(w / 64)));
    if (kind == kKindFireflyHe) return CCParticleFirefly_he::create();
    if (kind == kKindFireflySm) return CCParticleFirefly_sm::create();
    return nullptr;
}

CCAnimeParticle::~CCAnimeParticle() {
    if (!m_pSystem) return;
    // The layer may be gone before this object, so it is used only while live.
    if (CCGameLayer::IsLive(m_pLayer)) m_pLayer->removeChild(m_pSystem, true);
    m_pSystem->release();
}

bool CCAnimeParticle::Init(const std::string& texture, int kind, CCGameLayer* layer) {
    engine::ParticleSystem* system = MakeSystem(kind);
    if (!system) {
        engine::log("--CCAnimeParticle::Init: no particle kind %d", kind);
        return false;
    }
    engine::Texture2D* tex =
        engine::TextureCache::getInstance().addImage(ResourceManager::GetResourceNameExtend(texture, ".png"));
    if (!tex || tex->isPlaceholder()) {
        engine::log("--CCAnimeParticle::Init: no picture %s", texture.c_str());
        return false;
    }
    m_textureSize = tex->getContentSize();
    system->setTextureWithRect(tex, engine::Rect(0, 0, m_textureSize.width, m_textureSize.height));
    // Set after both checks, so when Init fails the destructor run by Create finds null and leaves
    // the layer alone.
    m_pSystem = system;
    // This reference keeps the system valid even with a null layer or after the layer has dropped
    // it.
    m_pSystem->retain();
    m_pLayer = layer;
    if (layer) layer->addChild(m_pSystem);
    return true;
}

void CCAnimeParticle::SetPosition(float x, float y) {
    if (m_pSystem) m_pSystem->setPosition(x, y);
}

void CCAnimeParticle::SetPositionX(float x) {
    if (m_pSystem) m_pSystem->setPositionX(x);
}

void CCAnimeParticle::SetPositionY(float y) {
    if (m_pSystem) m_pSystem->setPositionY(y);
}

void CCAnimeParticle::Move(float dx, float dy) {
    if (m_pSystem) m_pSystem->setPosition(m_pSystem->getPositionX() + dx, m_pSystem->getPositionY() + dy);
}

void CCAnimeParticle::MoveX(float dx) {
    Move(dx, 0);
}

void CCAnimeParticle::MoveY(float dy) {
    Move(0, dy);
}

engine::Point CCAnimeParticle::GetPosition() const {
    return m_pSystem ? m_pSystem->getPosition() : engine::Point();
}

void CCAnimeParticle::SetZOrder(int z) {
    if (m_pSystem && CCGameLayer::IsLive(m_pLayer)) m_pLayer->reorderChild(m_pSystem, z);
}
