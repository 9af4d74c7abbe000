/*
 * Logs the start and end of touches on a frame sequence, joining the layer's touch dispatch in
 * Init and leaving it on destruction.
 */
#include "CCBattlePanel.h"

#include "engine/Log.h"
#include "ui/CCGameLayer.h"

CCBattlePanel::~CCBattlePanel() {
    if (CCGameLayer::IsLive(m_pLayer)) m_pLayer->DelTouchTransform(this);
}

bool CCBattlePanel::Init(const std::string& atlas, const std::vector<std::string>& frames,
                         CCGameLayer* layer) {
    if (layer) layer->AddTouchTransform(this);
    // Stored before the base Init, which can fail without setting it, so the destructor can still
    // unregister the panel.
    m_pLayer = layer;
    return CCAnimeEx::Init(atlas, frames, layer, 0);
}

void CCBattlePanel::TouchBegan(engine::Touch*, void*) {
    engine::log("---------CCBattlePanel begin %d", m_nValue);
}

void CCBattlePanel::TouchEnded(engine::Touch*, void*) {
    engine::log("---------CCBattlePanel end %d", m_nValue);
}
