/*
 * Draws a picture through the alpha of a mask and shows the result as one sprite. Init looks up
 * and retains the two frames; RunAnime makes sprites of them, has MaskedSpriteWithSprite render
 * them into a texture and adds the outcome to the layer. StopAnime takes that down but keeps the
 * frames, so RunAnime can build it again. Place, scale and colour act on the finished sprite,
 * while the front scale is baked into the texture and needs a rebuild.
 */
#include "CCMaskAnime.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "foundation/ResourceManager.h"
#include "ui/CCGameLayer.h"

CCMaskAnime* CCMaskAnime::Create(const std::string& atlas, const std::string& picture,
                                 const std::string& mask, CCGameLayer* layer) {
    auto* node = new CCMaskAnime();
    if (!node->Init(atlas, picture, mask, layer)) {
        delete node;
        return nullptr;
    }
    node->RunAnime();
    return node;
}

CCMaskAnime::~CCMaskAnime() {
    StopAnime();
    for (auto* f : m_frames) f->release();
}

bool CCMaskAnime::Init(const std::string& atlas, const std::string& picture, const std::string& mask,
                       CCGameLayer* layer) {
    m_pLayer = layer;
    m_scale = m_frontScale = engine::Size(1, 1);
    const std::string mapped = ResourceManager::GetResourceName(atlas);
    m_strAtlas = mapped.empty() ? atlas : mapped;
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
    cache.addSpriteFramesWithFile(m_strAtlas + ".plist");
    engine::SpriteFrame* pic = cache.spriteFrameByName(picture);
    engine::SpriteFrame* msk = cache.spriteFrameByName(mask);
    if (!pic || !msk) {
        engine::log("--CCMaskAnime::Init: atlas %s lacks %s or %s", m_strAtlas.c_str(), picture.c_str(),
                    mask.c_str());
        return false;
    }
    for (auto* f : m_frames) f->release();
    m_frames = {pic, msk};
    // The node holds its own references because RunAnime may need the frames long after this
    // lookup; the destructor gives them back.
    pic->retain();
    msk->retain();
    const engine::Size cs = getContentSize();
    // The size only grows: a content size of 100 x 40 with an 80 x 60 picture and a 90 x 50 mask
    // becomes 100 x 60.
    setContentSize(
        engine::Size(std::max({cs.width, pic->getRect().size.width, msk->getRect().size.width}),
                     std::max({cs.height, pic->getRect().size.height, msk->getRect().size.height})));
    return true;
}

engine::Sprite* CCMaskAnime::MaskedSpriteWithSprite(engine::Sprite* picture, engine::Sprite* mask) {
    // The scaled mask sets the texture size, so any part of the picture beyond it is cut off.
    const float mw = mask->getContentSize().width * mask->getScaleX();
    const float mh = mask->getContentSize().height * mask->getScaleY();
    engine::RenderTexture* rt = engine::RenderTexture::create(static_cast<int>(mw), static_cast<int>(mh));
    if (!rt) return nullptr;
    mask->setPosition(mw * 0.5f, mh * 0.5f);
    picture->setPosition(picture->getContentSize().width * picture->getScaleX() * 0.5f,
                         picture->getContentSize().height * picture->getScaleY() * 0.5f);
    // The mask replaces what is in the texture, alpha included; the picture is then multiplied by
    // that alpha. Where the mask's alpha is 0.25, a picture colour of 0.8 comes out as 0.2. The
    // mask must therefore be drawn first.
    mask->setBlendFunc({engine::blend::kOne, engine::blend::kZero});
    picture->setBlendFunc({engine::blend::kDstAlpha, engine::blend::kZero});
    rt->begin();
    rt->drawNode(mask);
    rt->drawNode(picture);
    rt->end();
    engine::Sprite* result = engine::Sprite::createWithTexture(rt->getTexture());
    // A rendered texture is upside down when used as a sprite's picture, so it is flipped back.
    result->setFlipY(true);
    return result;
}

void CCMaskAnime::RunAnime() {
    // Any sprite left from an earlier run blocks a new one, so a rebuild has to go through
    // StopAnime.
    if (m_pPicture || m_pMask || m_pMasked || m_frames.size() < 2 || !CCGameLayer::IsLive(m_pLayer)) return;
    m_pPicture = engine::Sprite::createWithSpriteFrame(m_frames[0]);
    m_pMask = engine::Sprite::createWithSpriteFrame(m_frames[1]);
    // Neither of these sprites joins the layer, so the node's own references keep them alive until
    // StopAnime.
    m_pPicture->retain();
    m_pMask->retain();
    m_pPicture->setScaleX(m_frontScale.width);
    m_pPicture->setScaleY(m_frontScale.height);
    m_pMasked = MaskedSpriteWithSprite(m_pPicture, m_pMask);
    if (!m_pMasked) {
        // Gives back the picture and mask retained above when no texture could be made.
        StopAnime();
        return;
    }
    m_pMasked->retain();
    m_pLayer->addChild(m_pMasked);
    SetPosition(GetPositionX(), GetPositionY());
    SetZOrder(GetZOrder());
    SetSpriteScale(m_scale);
}

void CCMaskAnime::StopAnime() {
    // Only the removal depends on a live layer; the node's references are released either way.
    if (m_pMasked && CCGameLayer::IsLive(m_pLayer)) m_pLayer->removeChild(m_pMasked, true);
    engine::SafeRelease(m_pMasked);
    engine::SafeRelease(m_pPicture);
    engine::SafeRelease(m_pMask);
}

void CCMaskAnime::SetFrontSpriteScale(float w, float h) {
    m_frontScale = engine::Size(w, h);
    StopAnime();
    RunAnime();
}

void CCMaskAnime::SetScale(float w, float h) {
    m_scale = engine::Size(w, h);
    SetSpriteScale(m_scale);
}

void CCMaskAnime::SetSpriteScale(const engine::Size& s) {
    if (!m_pMasked) return;
    m_pMasked->setScaleX(s.width);
    m_pMasked->setScaleY(s.height);
}

void CCMaskAnime::SetColor(const engine::Color3B& colour) {
    if (m_pMasked) m_pMasked->setColor(colour);
}

void CCMaskAnime::Place() {
    if (m_pMasked) m_pMasked->setPosition(GetRenderPositionX(), GetRenderPositionY());
}

void CCMaskAnime::Reorder() {
    if (m_pMasked && CCGameLayer::IsLive(m_pLayer)) m_pLayer->reorderChild(m_pMasked, GetRenderZOrder());
}

void CCMaskAnime::Move(float dx, float dy) {
    // Place reads the render position, so the base class has to move the node first.
    CCTransform::Move(dx, dy);
    Place();
}

void CCMaskAnime::MoveX(float dx) {
    CCTransform::MoveX(dx);
    Place();
}

void CCMaskAnime::MoveY(float dy) {
    CCTransform::MoveY(dy);
    Place();
}

bool CCMaskAnime::AddChildTransform(const std::string& key, CCTransform* child) {
    return CCTransform::AddChildTransform(key, child);
}
