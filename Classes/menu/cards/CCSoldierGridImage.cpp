/*
 * Drags a soldier picture and reports where it was dropped. The press stores the picture's
 * position, moves put it at the touch point, and the release restores it before testing the
 * targets. The owner is called only while its live token holds.
 */
#include "menu/cards/CCSoldierGridImage.h"

#include "engine/Touch.h"
#include "menu/CCGameMenu.h"
#include "menu/cards/CCSoldierImage.h"

CCSoldierGridImage* CCSoldierGridImage::create(CCGameLayer* layer, const engine::Size& size) {
    auto* image = new CCSoldierGridImage();
    image->Init(layer, size);
    return image;
}

void CCSoldierGridImage::SetOwner(CCGameMenu* menu) {
    m_pMenu = menu;
    m_menuToken = menu ? menu->GetLiveToken() : CCLiveObject::Token();
}

void CCSoldierGridImage::TouchBegan(engine::Touch*, void*) {
    m_bDragging = true;
    // Cleared on each press, so a release outside the targets leaves no earlier choice behind.
    m_pChosen = nullptr;
    if (m_pImage) m_home = m_pImage->GetPosition();
}

void CCSoldierGridImage::TouchMoved(engine::Touch* touch, void*) {
    if (!m_bDragging || !m_pImage) return;
    m_pImage->SetPosition(touch->getLocation().x, touch->getLocation().y);
}

void CCSoldierGridImage::TouchEnded(engine::Touch* touch, void*) {
    if (!m_bDragging) return;
    m_bDragging = false;
    if (m_pImage) m_pImage->SetPosition(m_home.x, m_home.y);
    // The first area in AddTarget order that contains the touch wins.
    for (CCTransform* area : m_vecTargets) {
        if (!area || !area->ContainsTouchLocation(touch)) continue;
        m_pChosen = area;
        if (m_pMenu && !m_menuToken.expired()) m_pMenu->OnEnded(this, "");
        return;
    }
}
