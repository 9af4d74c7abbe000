/*
 * Registers a text label with its layer for touches and tests whether a touch falls on the text.
 */
#include "CCFontTouch.h"

#include "engine/Touch.h"
#include "ui/CCGameLayer.h"
#include "VqCCLabelTTF.h"

bool CCFontTouch::Init(const std::string& text, const std::string& fontName, float fontSize,
                       const engine::Size& box, CCGameLayer* layer, int, TouchFn began, TouchFn moved,
                       TouchFn ended) {
    SetTouchCallbacks(began, moved, ended);
    if (layer) layer->AddTouchTransform(this);
    return CCFontEx::Init(text, fontName, fontSize, box, layer);
}

bool CCFontTouch::ContainsTouchLocation(engine::Touch* touch) {
    if (!touch || !m_pLabel) return false;
    const float f = m_pLabel->getFontSize();
    const float n = static_cast<float>(m_pLabel->getString().size());
    const engine::Point p = m_pLabel->getPosition();
    const engine::Point t = convertToNodeSpace(touch->getLocation()) - getAnchorPointInPoints();
    // The estimate is a third of the font size per byte, centred on the label: size 24 with 6
    // bytes gives 48 by 24. A three-byte UTF-8 character therefore counts as one full font size.
    return engine::Rect(p.x - f * n / 6, p.y - f * 0.5f, f * n / 3, f).containsPoint(t);
}
