/*
 * Shows a picture or a frame sequence through one engine sprite. Init stores the names, layer and
 * loop count without making a sprite; RunAnime makes it, adds it to the layer and, for more than
 * one frame, joins the layer's loop set. LoopAnimeRun then advances the frame clock, and StopAnime
 * removes the sprite and leaves the set. Colour, scale and flip are kept in the node, so they can
 * be set while there is no sprite. The layer can go away before the node does, so IsLive guards
 * the calls made on it.
 */
#include "CCAnimeEx.h"

#include <set>

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "foundation/CCFrameEx.h"
#include "foundation/ResourceManager.h"
#include "ui/CCGameLayer.h"
#include "ui/ResFactory.h"

int CCAnimeEx::s_fps = 60;
float CCAnimeEx::s_frameDelay = 0.03334f;
float CCAnimeEx::s_tickCount = 60.0f;
int CCAnimeEx::s_tick = 0;
int64_t CCAnimeEx::s_timeTick = 0;
int CCAnimeEx::s_AnimeCount = 0;

namespace {
// A sprite must never get a null frame: a frame that resolves to nothing shows a placeholder, logged once
// per name so that a looping node does not repeat the line every frame.
engine::SpriteFrame* FrameOrPlaceholder(engine::SpriteFrame* frame, const std::string& name) {
    if (frame) return frame;
    static std::set<std::string> logged;
    if (logged.insert(name).second)
        engine::log("--CCAnimeEx: no frame \"%s\", showing a placeholder", name.c_str());
    return ResFactory::Instance()->GetPlaceholderFrame();
}
}  // namespace

CCAnimeEx* CCAnimeEx::Create(const std::string& atlas, const std::vector<std::string>& frames,
                             CCGameLayer* layer, unsigned loops) {
    auto* node = new CCAnimeEx();
    if (!node->Init(atlas, frames, layer, loops)) {
        delete node;
        return nullptr;
    }
    node->RunAnime();
    return node;
}

CCAnimeEx* CCAnimeEx::Create(const std::string& atlas, const std::string& frame, CCGameLayer* layer) {
    return Create(atlas, std::vector<std::string>{frame}, layer, 1);
}

CCAnimeEx* CCAnimeEx::Create(const std::string& name, CCGameLayer* layer) {
    return Create(name, name + ".png", layer);
}

std::vector<std::string> CCAnimeEx::SplitStr(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    // An empty separator would be found at every start without moving it, and the loop would never
    // end.
    if (separator.empty()) {
        pieces.push_back(text);
        return pieces;
    }
    size_t start = 0;
    // Empty pieces are kept: splitting "a,,b" at the comma gives "a", an empty string and "b", and
    // a trailing comma adds an empty last piece.
    for (size_t pos; (pos = text.find(separator, start)) != std::string::npos; start = pos + separator.size())
        pieces.push_back(text.substr(start, pos - start));
    pieces.push_back(text.substr(start));
    return pieces;
}

// The threshold is in nominal frames: 60 x 0.03334 is about 2.0004. It is fixed at construction,
// so a later change of s_frameDelay does not reach existing nodes.
CCAnimeEx::CCAnimeEx() : m_fFrameThreshold(static_cast<float>(s_fps) * s_frameDelay) {
    m_sTypeTag = kTagAnime;
    SetOriginalSize(engine::Size());
    SetOffsetPoint(engine::Point());
}

CCAnimeEx::~CCAnimeEx() {
    // Virtual calls in a destructor do not reach derived classes, so this runs the StopAnime of
    // this class; a subclass must clean up its own part itself.
    StopAnime();
    // Whatever happened before, the layer must not keep this node in its loop set.
    if (CCGameLayer::IsLive(m_pLayer)) m_pLayer->DelLoopSetTransform(this);
}

bool CCAnimeEx::Init(const std::string& atlas, const std::vector<std::string>& frames, CCGameLayer* layer,
                     unsigned loops) {
    if (frames.empty()) return false;
    const std::string mapped = ResourceManager::GetResourceName(atlas);
    // An empty mapping means the atlas name is used as given.
    m_strAtlas = mapped.empty() ? atlas : mapped;
    // A node switched to a single frame no longer animates: it leaves its old layer's loop set.
    if (frames.size() <= 1 && CCGameLayer::IsLive(m_pLayer)) m_pLayer->DelLoopSetTransform(this);
    // Replaced only now, because the removal above needs the pointer to the old layer.
    m_pLayer = layer;
    m_uLoops = loops;
    m_spriteScale = engine::Size(1, 1);
    m_color = engine::Color3B(255, 255, 255);
    m_bFlipX = m_bFlipY = false;
    SizeInit(atlas, frames);
    setContentSize(GetOrginalSize());
    return true;
}

void CCAnimeEx::SizeInit(const std::string& atlas, const std::vector<std::string>& frames) {
    m_vecFrames = frames;
    for (const auto& name : m_vecFrames) {
        float w = 0, h = 0;
        CCFrameEx::getInstance()->getFrame(name, w, h);
        SetOriginalSize(engine::Size(w, h));
    }
}

void CCAnimeEx::RunAnime() {
    // A node that already has a sprite is left as it is, so StopAnime must come first when the
    // sprite has to be rebuilt.
    if (m_pSprite || m_vecFrames.empty() || !CCGameLayer::IsLive(m_pLayer)) return;
    engine::SpriteFrame* first = FrameOrPlaceholder(
        ResFactory::Instance()->GetSpriteFrame(m_strAtlas, m_vecFrames[0]), m_vecFrames[0]);
    m_pSprite = engine::Sprite::createWithSpriteFrame(first);
    if (!m_pSprite) return;
    m_pLayer->addChild(m_pSprite, 0);
    m_nFrameIndex = 0;
    m_nRemainingLoops = 0;
    if (m_vecFrames.size() > 1) {
        // An endless animation (loop count 0) holds 1 here and never counts it down, so
        // IsAnimeDone stays false while it runs.
        m_nRemainingLoops = m_uLoops ? static_cast<int>(m_uLoops) : 1;
        ShowFrame(0);
        m_fAccumulator = 0;
        m_pLayer->AddLoopSetTransform(this);
    }
    // The new sprite knows nothing of what was set earlier, so the node's stored state is applied
    // to it again.
    SetColor(m_color);
    SetPosition(GetPositionX(), GetPositionY());
    SetZOrder(GetZOrder());
    SetSpriteScale(m_spriteScale);
    m_pSprite->setFlipX(m_bFlipX);
    m_pSprite->setFlipY(m_bFlipY);
    ++s_AnimeCount;
}

void CCAnimeEx::RemoveSprite() {
    if (!m_pSprite) return;
    // When the layer is gone the sprite is not touched; only the pointer is dropped.
    if (CCGameLayer::IsLive(m_pLayer)) {
        m_pSprite->removeAllChildren(true);
        m_pLayer->removeChild(m_pSprite, true);
    }
    m_pSprite = nullptr;
    // Pairs with the increment in RunAnime, which is reached only once a sprite exists; the early
    // return above keeps a repeated call from lowering the count twice.
    --s_AnimeCount;
}

void CCAnimeEx::StopAnime() {
    RemoveSprite();
    // Every stop leaves the loop set, whatever the number of frames, so no stale member can remain.
    if (CCGameLayer::IsLive(m_pLayer)) m_pLayer->DelLoopSetTransform(this);
    // A stopped sequence counts as done. A single picture needs no reset, as RunAnime already left
    // it at 0.
    if (m_vecFrames.size() > 1) m_nRemainingLoops = 0;
}

bool CCAnimeEx::IsAnimeDone() {
    return m_nRemainingLoops <= 0;
}

bool CCAnimeEx::LoopAnimeRun() {
    // Each call adds s_fps / s_tickCount. At a measured rate of 60 that is 1, so the threshold of
    // about 2.0004 is passed on every third call; at 30 it is 2, and every second call changes the
    // frame.
    m_fAccumulator += 1.0f / (s_tickCount / static_cast<float>(s_fps));
    if (m_fAccumulator < m_fFrameThreshold) return m_nRemainingLoops <= 0;
    // The excess is dropped rather than carried over, and one call moves on by one frame at most.
    m_fAccumulator = 0;
    const int count = static_cast<int>(m_vecFrames.size());
    if (count == 0) return true;
    if (m_uLoops == 0) {
        m_nFrameIndex = (m_nFrameIndex + 1) % count;
        ShowFrame(m_nFrameIndex);
        return false;
    }
    if (m_nRemainingLoops <= 0) return true;
    // Three frames with two loops show 0, 1, 2, 0, 1, 2. The next change wraps the index to 0 and
    // ends the run, so the index then reads 0 while frame 2 is still on screen.
    if (++m_nFrameIndex >= count) {
        m_nFrameIndex = 0;
        if (--m_nRemainingLoops <= 0) {
            return true;  // the picture is left alone: the last frame stays on screen
        }
    }
    ShowFrame(m_nFrameIndex);
    return false;
}

void CCAnimeEx::PauseAnime() {
    // Sprite, frame index and clock stay untouched, so GoOnAnime resumes from the same point.
    if (CCGameLayer::IsLive(m_pLayer)) m_pLayer->DelLoopSetTransform(this);
}

void CCAnimeEx::GoOnAnime() {
    if (CCGameLayer::IsLive(m_pLayer)) m_pLayer->AddLoopSetTransform(this);
}

void CCAnimeEx::ShowFrame(int index) {
    if (index < 0 || index >= static_cast<int>(m_vecFrames.size())) return;
    SetSpriteTexture(FrameOrPlaceholder(
        ResFactory::Instance()->GetSpriteFrame(m_strAtlas, m_vecFrames[index]), m_vecFrames[index]));
}

void CCAnimeEx::SetSpriteTexture(engine::SpriteFrame* frame) {
    if (!m_pSprite) return;
    if (!frame) {
        engine::log("--CCAnimeEx::SetSpriteTexture: no frame, picture kept");
        return;
    }
    m_pSprite->setDisplayFrame(frame);
}

// Unlike ShowFrame this gives no placeholder, so callers must be ready for null.
engine::SpriteFrame* CCAnimeEx::GetFrame(int index) const {
    if (index < 0 || index >= static_cast<int>(m_vecFrames.size())) return nullptr;
    return ResFactory::Instance()->GetSpriteFrame(m_strAtlas, m_vecFrames[index]);
}

void CCAnimeEx::SetColor(const engine::Color3B& colour) {
    m_color = colour;
    if (m_pSprite && !(m_pSprite->getColor() == colour)) m_pSprite->setColor(colour);
}

void CCAnimeEx::SetScale(float w, float h) {
    m_spriteScale = engine::Size(w, h);
    SetSpriteScale(m_spriteScale);
}

// Changes the sprite without storing the scale, so a sprite rebuilt by RunAnime goes back to the
// one kept by SetScale.
void CCAnimeEx::SetSpriteScale(const engine::Size& scale) {
    if (!m_pSprite) return;
    m_pSprite->setScaleX(scale.width);
    m_pSprite->setScaleY(scale.height);
}

void CCAnimeEx::SetFlipX(bool flip) {
    if (m_pSprite && m_pSprite->isFlipX() != flip) m_pSprite->setFlipX(flip);
    m_bFlipX = flip;
}

void CCAnimeEx::SetFlipY(bool flip) {
    if (m_pSprite && m_pSprite->isFlipY() != flip) m_pSprite->setFlipY(flip);
    m_bFlipY = flip;
}

void CCAnimeEx::PlaceSprite() {
    if (m_pSprite) m_pSprite->setPosition(GetRenderPositionX(), GetRenderPositionY());
}

void CCAnimeEx::PlaceSpriteX() {
    if (m_pSprite) m_pSprite->setPositionX(GetRenderPositionX());
}

void CCAnimeEx::PlaceSpriteY() {
    if (m_pSprite) m_pSprite->setPositionY(GetRenderPositionY());
}

void CCAnimeEx::ReorderSprite() {
    if (m_pSprite && CCGameLayer::IsLive(m_pLayer)) m_pLayer->reorderChild(m_pSprite, GetRenderZOrder());
}

void CCAnimeEx::Move(float dx, float dy) {
    // The coordinates must change first, because PlaceSprite reads the render position.
    CCTransform::Move(dx, dy);
    PlaceSprite();
}

void CCAnimeEx::MoveX(float dx) {
    CCTransform::MoveX(dx);
    PlaceSpriteX();
}

void CCAnimeEx::MoveY(float dy) {
    CCTransform::MoveY(dy);
    PlaceSpriteY();
}

bool CCAnimeEx::AddChildTransform(const std::string& key, CCTransform* child) {
    return CCTransform::AddChildTransform(key, child);
}
