/*
 * Creates a touchable animation only when all three callbacks are given: the node is registered
 * with the layer, then initialised and started.
 */
#include "CCAnimeTouch.h"

#include "engine/Log.h"
#include "ui/CCGameLayer.h"

CCAnimeTouch* CCAnimeTouch::Create(const std::string& atlas, const std::vector<std::string>& frames,
                                   CCGameLayer* layer, unsigned loops, TouchFn began, TouchFn moved,
                                   TouchFn ended) {
    if (!began || !moved || !ended) {
        engine::log("--CCAnimeTouch::Create: every touch callback is required");
        return nullptr;
    }
    auto* node = new CCAnimeTouch();
    node->SetTouchCallbacks(began, moved, ended);
    if (layer) layer->AddTouchTransform(node);
    // Init returns before storing the layer when the frame list is empty, so it is set here for
    // the destructor of a rejected node.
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
