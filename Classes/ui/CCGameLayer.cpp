/*
 * Groups widgets on a layer that delivers touches to them and advances their animations once per
 * frame. The touch state is static and shared by all layers: one touch is followed at a time, and
 * the layer receiving it searches every registered layer for the widget that takes it. That widget
 * then gets the moves and the end or cancel. InitSence must name the scene before create(priority)
 * is used. Each layer also keeps a loop set that FixedUpdate walks unless the layer is paused.
 */
#include "CCGameLayer.h"

#include <cstdlib>
#include <vector>

#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Touch.h"
#include "ui/pictures/CCAnimeEx.h"

engine::Scene* CCGameLayer::s_pScene = nullptr;
CCGameLayer::LayerMap CCGameLayer::s_mapGameLayer;
CCTransform* CCGameLayer::s_pTouchedTransform = nullptr;
int CCGameLayer::s_nTouched = 0;
engine::Point CCGameLayer::s_fTouchPos;

namespace {
uint64_t g_layerSerial = 0;
// Built on first use, so it is ready for the first layer constructed, whenever that happens.
std::set<const CCGameLayer*>& LiveLayers() {
    static std::set<const CCGameLayer*> live;
    return live;
}
const char kFixedUpdateKey[] = "CCGameLayer::FixedUpdate";
}  // namespace

void CCGameLayer::InitSence(engine::Scene* scene) {
    s_pScene = scene;
    s_nTouched = 0;
    s_pTouchedTransform = nullptr;
    // Layers of the previous scene may still exist at this point; dropping them from the map keeps
    // them out of the touch search.
    s_mapGameLayer.clear();
}

CCGameLayer* CCGameLayer::create(int priority, void* callbackParameter) {
    if (!s_pScene) {
        engine::log("--CCGameLayer::create: no current scene");
        return nullptr;
    }
    CCGameLayer* layer = create();
    if (!layer) return nullptr;
    layer->m_pCallBackParameter = callbackParameter;
    layer->SetTouchPriority(priority);
    // The negated priority puts layers with lower numbers in front, matching the touch order. It
    // is read here, so the priority has to be set before this line.
    s_pScene->addChild(layer, -layer->m_nTouchPriority);
    AddMapGameLayer(layer);
    return layer;
}

CCGameLayer* CCGameLayer::create() {
    return engine::CreateInitialised<CCGameLayer>();
}

void CCGameLayer::AddMapGameLayer(CCGameLayer* layer) {
    // The map stores the address of the layer's own touch set, which is why the destructor must
    // remove the entry before the set is gone.
    if (layer && !s_mapGameLayer.count(layer)) s_mapGameLayer[layer] = &layer->m_setTouch;
}

void CCGameLayer::DelMapGameLayer(CCGameLayer* layer) {
    s_mapGameLayer.erase(layer);
}

// Compares only the address and never reads through the pointer, so it may be asked about a layer
// that has already been destroyed.
bool CCGameLayer::IsLive(const CCGameLayer* layer) {
    return layer && LiveLayers().count(layer) > 0;
}

CCGameLayer::CCGameLayer() : m_uSerial(++g_layerSerial) {
    LiveLayers().insert(this);
}

CCGameLayer::~CCGameLayer() {
    DelMapGameLayer(this);
    LiveLayers().erase(this);
}

bool CCGameLayer::init() {
    if (!engine::Layer::init()) return false;
    AnimesGoOn();
    setTouchEnabled(true);
    schedule(
        kFixedUpdateKey, [this](float dt) { FixedUpdate(dt); }, 0);
    return true;
}

void CCGameLayer::ResetTouched() {
    s_nTouched = 0;
    s_pTouchedTransform = nullptr;
}

void CCGameLayer::AddTouchTransform(CCTransform* node) {
    if (node) m_setTouch.insert(node);
}

void CCGameLayer::DelTouchTransform(CCTransform* node) {
    // Forgets a held widget as well, so the later move or end of the touch is not sent to a widget
    // that has been removed.
    if (node && node == s_pTouchedTransform) s_pTouchedTransform = nullptr;
    m_setTouch.erase(node);
}

void CCGameLayer::AddLoopSetTransform(CCAnimeEx* node) {
    if (!node || m_loopMembers.count(node)) return;
    // Inserted before the movie node is resumed, so a resume that re-registers finds it present.
    m_setLoop.insert(node);
    m_loopMembers.insert(node);
    if (node->GetTypeTag() == CCTransform::kTagMovie) node->GoOnAnime();
}

void CCGameLayer::DelLoopSetTransform(CCAnimeEx* node) {
    if (!node || !m_loopMembers.count(node)) return;
    // Both containers must change together: m_setLoop gives the order of the walk, m_loopMembers
    // answers whether a node is still in it.
    m_setLoop.erase(node);
    m_loopMembers.erase(node);
    if (node->GetTypeTag() == CCTransform::kTagMovie) node->PauseAnime();
}

bool CCGameLayer::IsInLoopSet(CCAnimeEx* node) const {
    return node && m_loopMembers.count(node) > 0;
}

void CCGameLayer::AnimesPause() {
    m_bPaused = true;
    // Walks a copy and checks membership again before each call, because pausing one node may
    // change the loop set.
    const std::vector<CCAnimeEx*> members(m_setLoop.begin(), m_setLoop.end());
    for (CCAnimeEx* n : members)
        if (m_loopMembers.count(n) && n->GetTypeTag() == CCTransform::kTagMovie) n->PauseAnime();
}

void CCGameLayer::AnimesGoOn() {
    m_bPaused = false;
    const std::vector<CCAnimeEx*> members(m_setLoop.begin(), m_setLoop.end());
    for (CCAnimeEx* n : members)
        if (m_loopMembers.count(n) && n->GetTypeTag() == CCTransform::kTagMovie) n->GoOnAnime();
}

void CCGameLayer::FixedUpdate(float) {
    if (m_bPaused) return;
    // A member's step may add or remove members (or delete nodes): walk a snapshot and skip the ones gone.
    const std::vector<CCAnimeEx*> members(m_setLoop.begin(), m_setLoop.end());
    for (CCAnimeEx* n : members) {
        // A member's step can pause the layer; the remaining members then wait until it goes on.
        if (m_bPaused) return;
        if (!m_loopMembers.count(n)) continue;
        // A true result takes the node out of the loop. Membership is checked again because the
        // step may already have removed it, and the pointer is not used after the step except as a
        // key.
        if (n->LoopAnimeRun() && m_loopMembers.count(n)) {
            m_setLoop.erase(n);
            m_loopMembers.erase(n);
        }
    }
}

engine::Point CCGameLayer::ToLayerSpace(engine::Touch* touch) const {
    return convertToNodeSpace(touch->getLocation()) - getAnchorPointInPoints();
}

void CCGameLayer::onTouchesBegan(const engine::TouchSet& touches) {
    if (touches.empty() || IsTouchDown()) return;
    engine::Touch* touch = touches.front();
    s_nTouched = 1;
    s_fTouchPos = ToLayerSpace(touch);

    CCGameLayer* best = nullptr;
    for (const auto& kv : s_mapGameLayer) {
        CCGameLayer* layer = kv.first;
        // Only a strictly higher number is skipped. If a layer with 10 is hit first, one with 9 is
        // still tested and replaces it; between equal priorities the later hit in map order wins.
        if (best && layer->m_nTouchPriority > best->m_nTouchPriority) continue;
        for (CCTransform* w : *kv.second) {
            if (w->ContainsTouchLocation(touch)) {
                best = layer;
                break;
            }
        }
    }
    if (!best) return;
    engine::trace("pTouchLayer = %d \n", best->m_nTouchPriority);

    s_pTouchedTransform = nullptr;
    for (CCTransform* w : best->m_setTouch) {
        if (!w->ContainsTouchLocation(touch)) continue;
        // The widget with the highest render z order wins, and on a tie the one met later in the
        // set.
        if (!s_pTouchedTransform || w->GetRenderZOrder() >= s_pTouchedTransform->GetRenderZOrder())
            s_pTouchedTransform = w;
    }
    if (s_pTouchedTransform) s_pTouchedTransform->TouchBegan(touch, m_pCallBackParameter);
}

void CCGameLayer::onTouchesMoved(const engine::TouchSet& touches) {
    if (touches.empty() || !s_pTouchedTransform) return;
    engine::Touch* touch = touches.front();
    const engine::Point p = ToLayerSpace(touch);
    // The cast drops fractions, so a shift below one unit on both axes is ignored: 0.9 becomes 0,
    // 1.2 becomes 1. The distance is measured from the touch-down point, not from the last move.
    if (static_cast<int>(p.x - s_fTouchPos.x) != 0 || static_cast<int>(p.y - s_fTouchPos.y) != 0)
        s_pTouchedTransform->TouchMoved(touch, m_pCallBackParameter);
}

void CCGameLayer::onTouchesEnded(const engine::TouchSet& touches) {
    if (touches.empty()) return;
    if (CCTransform* w = s_pTouchedTransform) w->TouchEnded(touches.front(), m_pCallBackParameter);
    // Comes after the widget's handler and uses no widget, so it does not matter if the handler
    // deleted it.
    ResetTouched();
}

void CCGameLayer::onTouchesCancelled(const engine::TouchSet& touches) {
    // A cancel ends the touch without a release: the held widget drops its press, the next touch-down counts.
    CCTransform* w = s_pTouchedTransform;
    // Done before the widget is told and even for an empty set, so the shared state is already
    // free when TouchCancelled runs.
    ResetTouched();
    if (w && !touches.empty()) w->TouchCancelled(touches.front(), m_pCallBackParameter);
}
