/*
 * Shows one decimal digit by swapping a sprite's frame: create builds the ten frame names once, in
 * digit order, so SetValue can use the digit itself as the index.
 */
#include "CCNumberSprite.h"

#include "engine/Log.h"
#include "ui/CCSpriteManager.h"

CCNumberSprite* CCNumberSprite::create(const std::string& atlas, const std::string& prefix,
                                       CCGameLayer* layer) {
    auto* s = new CCNumberSprite();
    s->m_strAtlas = atlas;
    for (int d = 0; d <= 9; ++d) s->m_vFrames.push_back(prefix + std::to_string(d) + ".png");
    if (!s->Init(atlas, s->m_vFrames[0], layer, false)) {
        delete s;
        return nullptr;
    }
    return s;
}

void CCNumberSprite::SetValue(int digit) {
    if (digit < 0 || digit > 9) {
        engine::log("--CCNumberSprite::SetValue: %d is not a digit", digit);
        return;
    }
    // Recorded before the early return, so the asked digit is current even when nothing needs
    // redrawing.
    m_nAsked = digit;
    if (m_bShown && m_nShown == digit) return;
    OnShow();
    CCSpriteManager::SetSpriteFramePtr(this, m_strAtlas, m_vFrames[digit]);
    m_nShown = digit;
}
