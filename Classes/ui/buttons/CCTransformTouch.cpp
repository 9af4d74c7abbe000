/*
 * Registers a touch area with its game layer and turns a press, followed by a release inside the
 * area, into one OnTouchEndedInside call. The layer is asked to forget the area only while it is
 * still live.
 */
#include "CCTransformTouch.h"

#include "ui/CCGameLayer.h"

CCTransformTouch::~CCTransformTouch() {
    if (CCGameLayer::IsLive(m_pLayer)) m_pLayer->DelTouchTransform(this);
}

void CCTransformTouch::Init(CCGameLayer* layer, const engine::Size& size) {
    if (layer) layer->AddTouchTransform(this);
    m_pLayer = layer;
    SetOriginalSize(size);
}

void CCTransformTouch::TouchBegan(engine::Touch*, void*) {
    m_bPressed = true;
    m_bMoved = false;
}

void CCTransformTouch::TouchMoved(engine::Touch*, void*) {
    if (m_bPressed) m_bMoved = true;
}

void CCTransformTouch::TouchEnded(engine::Touch* touch, void*) {
    if (m_bPressed && ContainsTouchLocation(touch)) OnTouchEndedInside();
    m_bPressed = m_bMoved = false;
}
