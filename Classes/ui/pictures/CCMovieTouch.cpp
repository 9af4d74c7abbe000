#include "CCMovieTouch.h"

#include "ui/CCGameLayer.h"

CCMovieTouch* CCMovieTouch::Create(const std::string& name1, const std::string& name2, CCGameLayer* layer,
                                   unsigned loops, const engine::Size& hitSize, TouchFn began, TouchFn moved,
                                   TouchFn ended) {
    auto* node = new CCMovieTouch();
    if (!node->Init(name1, name2, layer, loops, hitSize, began, moved, ended)) {
        delete node;
        return nullptr;
    }
    node->RunAnime();
    return node;
}

CCMovieTouch::~CCMovieTouch() {
    DelTouchTransform();
}

bool CCMovieTouch::Init(const std::string& name1, const std::string& name2, CCGameLayer* layer,
                        unsigned loops, const engine::Size& hitSize, TouchFn began, TouchFn moved,
                        TouchFn ended) {
    m_began = began, m_moved = moved, m_ended = ended;
    if (CCGameLayer::IsLive(layer)) layer->AddTouchTransform(this);
    SetOriginalSize(hitSize);
    return CCMovieEx::Init(name1, name2, layer, loops);
}

void CCMovieTouch::TouchBegan(engine::Touch* touch, void* param) {
    if (m_began) m_began(touch, param);
}

void CCMovieTouch::TouchMoved(engine::Touch* touch, void* param) {
    if (m_moved) m_moved(touch, param);
}

void CCMovieTouch::TouchEnded(engine::Touch* touch, void* param) {
    if (m_ended) m_ended(touch, param);
}

void CCMovieTouch::DelTouchTransform() {
    if (CCGameLayer::IsLive(m_pLayer)) m_pLayer->DelTouchTransform(this);
}
