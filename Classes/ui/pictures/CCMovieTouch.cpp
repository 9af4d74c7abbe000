/*
 * Builds a movie widget that takes touches: Init sets up the touch side and leaves the clip's data
 * to CCMovieEx::Init, then Create starts playback.
 */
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

bool CCMovieTouch::Init(const std::string& name1, const std::string& name2, CCGameLayer* layer,
                        unsigned loops, const engine::Size& hitSize, TouchFn began, TouchFn moved,
                        TouchFn ended) {
    SetTouchCallbacks(began, moved, ended);
    // Uses the layer parameter, because m_pLayer is not set until the base Init in the last line.
    if (CCGameLayer::IsLive(layer)) layer->AddTouchTransform(this);
    SetOriginalSize(hitSize);
    return CCMovieEx::Init(name1, name2, layer, loops);
}
