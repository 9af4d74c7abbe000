#include "CCAnimeTouch.h"

#include "ui/CCGameLayer.h"
#include "engine/Log.h"

CCAnimeTouch* CCAnimeTouch::Create(const std::string& atlas, const std::vector<std::string>& frames,
                                   CCGameLayer* layer, unsigned loops, TouchFn began, TouchFn moved,
                                   TouchFn ended) {
    if (!began || !moved || !ended) {
        engine::log("--CCAnimeTouch::Create: every touch callback is required");
        return nullptr;
    }
    auto* node = new CCAnimeTouch();
    node->m_began = began, node->m_moved = moved, node->m_ended = ended;
    if (layer) layer->AddTouchTransform(node);
    node->m_pLayer = layer;
    if (!node->Init(atlas, frames, layer, loops)) {
        delete node;
        return nullptr;
    }
    node->RunAnime();
    return node;
}

CCAnimeTouch::CCAnimeTouch() {
    m_sTypeTag = kTagAnimeTouch;
}

CCAnimeTouch::~CCAnimeTouch() {
    DelTouchTransform();
}

void CCAnimeTouch::TouchBegan(engine::Touch* touch, void* param) {
    if (m_began) m_began(touch, param);
}

void CCAnimeTouch::TouchMoved(engine::Touch* touch, void* param) {
    if (m_moved) m_moved(touch, param);
}

void CCAnimeTouch::TouchEnded(engine::Touch* touch, void* param) {
    if (m_ended) m_ended(touch, param);
}

void CCAnimeTouch::DelTouchTransform() {
    if (CCGameLayer::IsLive(m_pLayer)) m_pLayer->DelTouchTransform(this);
}
