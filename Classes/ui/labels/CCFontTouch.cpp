#include "CCFontTouch.h"

#include "ui/CCGameLayer.h"
#include "VqCCLabelTTF.h"
#include "engine/Touch.h"

CCFontTouch::~CCFontTouch() {
    if (CCGameLayer::IsLive(m_pLayer)) m_pLayer->DelTouchTransform(this);
}

bool CCFontTouch::Init(const std::string& text, const std::string& fontName, float fontSize,
                       const engine::Size& box, CCGameLayer* layer, int, TouchFn began, TouchFn moved,
                       TouchFn ended) {
    m_began = began, m_moved = moved, m_ended = ended;
    if (layer) layer->AddTouchTransform(this);
    return CCFontEx::Init(text, fontName, fontSize, box, layer);
}

bool CCFontTouch::ContainsTouchLocation(engine::Touch* touch) {
    if (!touch || !m_pLabel) return false;
    const float f = m_pLabel->getFontSize();
    const float n = static_cast<float>(m_pLabel->getString().size());
    const engine::Point p = m_pLabel->getPosition();
    const engine::Point t = convertToNodeSpace(touch->getLocation()) - getAnchorPointInPoints();
    return engine::Rect(p.x - f * n / 6, p.y - f * 0.5f, f * n / 3, f).containsPoint(t);
}

void CCFontTouch::TouchBegan(engine::Touch* touch, void* param) {
    if (m_began) m_began(touch, param);
}

void CCFontTouch::TouchMoved(engine::Touch* touch, void* param) {
    if (m_moved) m_moved(touch, param);
}

void CCFontTouch::TouchEnded(engine::Touch* touch, void* param) {
    if (m_ended) m_ended(touch, param);
}
