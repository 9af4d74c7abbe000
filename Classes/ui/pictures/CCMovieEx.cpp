/*
 * Ties a clip node, which hangs in the layer, to a widget that keeps its own place, order and
 * colour. RunAnime fetches the clip by name, adds it to the layer and brings it to the widget's
 * state; StopAnime removes it, after which RunAnime can fetch a new one. The clip dies with its
 * layer, so the methods reach it through LiveClip or the same layer check. The movement overrides
 * let the base class act first and then copy the render position or order to the clip.
 */
#include "CCMovieEx.h"

#include "engine/Log.h"
#include "korvath/base/core/CallbackDelegate.h"
#include "korvath/factory/QzMovieClipFactory.h"
#include "korvath/movieclip/QzMovieClip.h"
#include "ui/CCGameLayer.h"

// The clip's callback delegate keeps its target alive by reference counting, but widgets are deleted by their
// owners. The relay is what the delegate holds; the widget cuts the link when it goes.
class CCMovieEx::EndRelay : public engine::Object {
public:
    explicit EndRelay(CCMovieEx* owner) : m_owner(owner) {}
    void OnEnd(engine::Node* node) {
        if (!m_owner) return;
        CCMovieEx* owner = m_owner;
        // Read when the clip ends, not when it starts, so a callback changed during play still
        // counts.
        const EndCallback callback = owner->m_endCallback;
        if (callback) (owner->*callback)(node);
    }
    void Forget() { m_owner = nullptr; }

private:
    CCMovieEx* m_owner;
};

CCMovieEx* CCMovieEx::Create(const std::string& name1, const std::string& name2, CCGameLayer* layer,
                             unsigned loops) {
    auto* node = new CCMovieEx();
    if (!node->Init(name1, name2, layer, loops)) {
        delete node;
        return nullptr;
    }
    node->RunAnime();
    return node;
}

CCMovieEx::CCMovieEx() : m_pRelay(new EndRelay(this)) {
    m_sTypeTag = kTagMovie;
}

// The clip goes first, while the relay is still there. Forget must come before release, because a
// delegate that still holds the relay keeps it alive beyond this widget.
CCMovieEx::~CCMovieEx() {
    StopAnime();
    m_pRelay->Forget();
    m_pRelay->release();
}

// Only stores values and touches no clip; nothing is looked up or shown until RunAnime.
bool CCMovieEx::Init(const std::string& name1, const std::string& name2, CCGameLayer* layer, unsigned loops) {
    m_strAtlas = name2 + "_" + name1;
    m_pLayer = layer;
    m_spriteScale = engine::Size(1, 1);
    m_color = engine::Color3B(255, 255, 255);
    m_uLoops = loops;
    return true;
}

korvath::QzMovieClip* CCMovieEx::LiveClip() {
    if (m_pClip && !CCGameLayer::IsLive(m_pLayer)) m_pClip = nullptr;  // went with its layer
    return m_pClip;
}

void CCMovieEx::RunAnime() {
    // A second call while a clip is present does nothing, so playback is not restarted.
    if (LiveClip() || !CCGameLayer::IsLive(m_pLayer)) return;
    korvath::QzMovieClip* clip = korvath::QzMovieClipFactory::getMovieClipByName(m_strAtlas, -1);
    if (!clip) {
        if (engine::FirstMissingReport("movie:" + m_strAtlas))
            engine::log("--CCMovieEx::RunAnime: no clip \"%s\"", m_strAtlas.c_str());
        if (m_uLoops != 0) m_bAnimeDone = true;
        return;
    }
    m_pClip = clip;
    m_bAnimeDone = false;  // a new clip plays from its first frame, whatever an earlier one reached
    m_pLayer->addChild(clip, 0);
    clip->gotoAndPlay(0);
    // An endless clip gets no end callback, so CallBackAnimeEnd does not stop it after the first
    // round.
    if (m_uLoops != 0) clip->setPlayEndCallback(m_pRelay, korvath::CallFuncNSelector(&EndRelay::OnEnd));
    m_pLayer->AddLoopSetTransform(this);
    // The new clip knows nothing of the widget yet. Setting the widget's present values again
    // looks idle, but it carries them over to the clip.
    SetColor(m_color);
    SetPosition(GetPositionX(), GetPositionY());
    SetZOrder(GetZOrder());
    SetSpriteScale(m_spriteScale);
}

void CCMovieEx::CallBackAnimeEnd(engine::Node*) {
    if (korvath::QzMovieClip* clip = LiveClip()) clip->stop();
    m_bAnimeDone = true;
}

bool CCMovieEx::IsAnimeDone() {
    return m_bAnimeDone;
}

bool CCMovieEx::LoopAnimeRun() {
    return false;
}

void CCMovieEx::PauseAnime() {
    korvath::QzMovieClip* clip = LiveClip();
    if (!m_bAnimeDone && clip) clip->stop();
}

// A play-once clip that has reached its end stays stopped; without the m_bAnimeDone test, resuming
// would set it playing again.
void CCMovieEx::GoOnAnime() {
    korvath::QzMovieClip* clip = LiveClip();
    if (!m_bAnimeDone && clip) clip->play();
}

void CCMovieEx::StopAnime() {
    korvath::QzMovieClip* clip = LiveClip();
    // A clip returned by LiveClip also proves the layer is alive, so m_pLayer is used below
    // without another check.
    if (!clip) return;
    // Frames count from 0, so in a clip of 24 frames the last one is 23.
    clip->checkAndClearCallAtFrame(clip->getFrameLength() - 1);
    clip->stop();
    m_pClip = nullptr;
    m_pLayer->removeChild(clip, true);
    m_pLayer->DelLoopSetTransform(this);
}

void CCMovieEx::SetColor(const engine::Color3B& colour) {
    m_color = colour;
    korvath::QzMovieClip* clip = LiveClip();
    if (clip && !(clip->getColor() == colour)) clip->setColor(colour);
}

void CCMovieEx::SetSpriteScale(const engine::Size& scale) {
    if (korvath::QzMovieClip* clip = LiveClip()) {
        clip->setScaleX(scale.width);
        clip->setScaleY(scale.height);
    }
}

// Being const, it cannot drop a stale pointer as LiveClip does, so it only hides it behind null.
korvath::QzMovieClip* CCMovieEx::GetSprite(bool) const {
    return CCGameLayer::IsLive(m_pLayer) ? m_pClip : nullptr;
}

void CCMovieEx::PlaceClip() {
    if (korvath::QzMovieClip* clip = LiveClip())
        clip->setPosition(GetRenderPositionX(), GetRenderPositionY());
}

void CCMovieEx::ReorderClip() {
    if (korvath::QzMovieClip* clip = LiveClip()) m_pLayer->reorderChild(clip, GetRenderZOrder());
}

void CCMovieEx::Place() {
    CCAnimeEx::Place();
    PlaceClip();
}
// PlaceClip sets both coordinates even after a change on one axis, and follows the base call
// because it reads the render position.
void CCMovieEx::PlaceX() {
    CCAnimeEx::PlaceX();
    PlaceClip();
}
void CCMovieEx::PlaceY() {
    CCAnimeEx::PlaceY();
    PlaceClip();
}
void CCMovieEx::Reorder() {
    CCAnimeEx::Reorder();
    ReorderClip();
}
void CCMovieEx::Move(float dx, float dy) {
    CCAnimeEx::Move(dx, dy);
    PlaceClip();
}
void CCMovieEx::MoveX(float dx) {
    CCAnimeEx::MoveX(dx);
    PlaceClip();
}
void CCMovieEx::MoveY(float dy) {
    CCAnimeEx::MoveY(dy);
    PlaceClip();
}
