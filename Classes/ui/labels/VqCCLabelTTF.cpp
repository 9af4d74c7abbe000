/*
 * Draws a text with an outline or shadow made from the text itself. An inner label holds the text,
 * and Render stamps it in the outer colour around a small circle into a picture that lies behind
 * it. The picture is a snapshot: after a change of text, box or alignment, Render has to run again
 * to bring it up to date. Both parts are children of this node, which keeps them alive, and clean
 * removes them.
 */
#include "VqCCLabelTTF.h"

#include <cmath>

#include "engine/RenderTexture.h"
#include "engine/Texture.h"

VqCCLabelTTF* VqCCLabelTTF::create(const std::string& text, const engine::Size& box, int hAlign, int vAlign,
                                   const std::string& fontName, float fontSize, bool outline) {
    auto* node = new VqCCLabelTTF();
    node->viewDidLoad(text, box, hAlign, vAlign, fontName, fontSize, outline);
    // The caller must retain the node or add it to a parent to keep it past the autorelease pool.
    node->autorelease();
    return node;
}

VqCCLabelTTF::~VqCCLabelTTF() {
    clean();
}

void VqCCLabelTTF::viewDidLoad(const std::string& text, const engine::Size& box, int hAlign, int vAlign,
                               const std::string& fontName, float fontSize, bool outline) {
    m_bOutline = outline;
    m_pLabel =
        engine::LabelTTF::create(text, fontName, fontSize, box, static_cast<engine::TextHAlignment>(hAlign),
                                 static_cast<engine::TextVAlignment>(vAlign));
    m_pLabel->setColor(m_inside);
    addChild(m_pLabel);
}

void VqCCLabelTTF::Render(int effect) {
    m_nEffect = effect;
    if (!m_bOutline || !m_pLabel) return;
    // The former picture goes first, so that repeated calls do not pile up outlines.
    if (m_pOutline) {
        removeChild(m_pOutline, true);
        m_pOutline = nullptr;
    }
    engine::Texture2D* texture = m_pLabel->getTexture();
    if (!texture) return;
    const float w = m_fOutlineWidth;
    const engine::Size ts = texture->getContentSize();
    // The picture needs room for the outline on both sides: a texture of 100 by 30 with width 0.8
    // gives 101.6 by 31.6, cut to 101 by 31.
    engine::RenderTexture* image = engine::RenderTexture::create(static_cast<int>(ts.width + 2 * w),
                                                                 static_cast<int>(ts.height + 2 * w));
    if (!image) return;
    image->setAnchorPoint(engine::Point(0.5f, 0.5f));

    // The visible label itself serves as the stamp, so its position, colour and blending are saved
    // here and put back after the drawing.
    const engine::Point savedPos = m_pLabel->getPosition();
    const engine::Color3B savedColour = m_pLabel->getColor();
    const engine::BlendFunc savedBlend = m_pLabel->getBlendFunc();
    m_pLabel->setBlendFunc({engine::blend::kOne, engine::blend::kOneMinusSrcAlpha});
    m_pLabel->setColor(m_outside);
    const engine::Size is = image->getContentSize();
    const float cx = is.width * 0.5f, cy = is.height * 0.5f;
    image->begin();
    for (int i = 0; i < kOutlineSteps; ++i) {
        const float a = static_cast<float>(i) * kOutlineStepDegrees * kDegToRad;
        // The copies lie on a circle of radius w around the picture's centre. Step 0 has sine 0
        // and cosine 1 and so lies straight above it.
        m_pLabel->setPosition(cx + std::sin(a) * w, cy + std::cos(a) * w);
        image->drawNode(m_pLabel);
    }
    image->end();
    m_pLabel->setPosition(savedPos);
    m_pLabel->setColor(savedColour);
    m_pLabel->setBlendFunc(savedBlend);

    // A shadow is moved right and down by the outline width, while an outline lies exactly behind
    // the text.
    if (effect == kFontRenderShadow)
        image->setPosition(savedPos.x + w, savedPos.y - w);
    else if (effect == kFontRenderOutline)
        image->setPosition(savedPos);
    image->setScaleX(m_pLabel->getScaleX());
    image->setScaleY(m_pLabel->getScaleY());
    // One step below the label's z-order puts the picture behind the text.
    addChild(image, m_pLabel->getZOrder() - 1);
    m_pOutline = image;
}

void VqCCLabelTTF::setString(const std::string& text) {
    if (m_pLabel) m_pLabel->setString(text);
}

engine::Size VqCCLabelTTF::getContentSize() const {
    // The size is that of the inner label, without the outline's margin.
    return m_pLabel ? m_pLabel->getContentSize() : engine::Size();
}

std::string VqCCLabelTTF::getString() const {
    return m_pLabel ? m_pLabel->getString() : std::string();
}

float VqCCLabelTTF::getFontSize() const {
    return m_pLabel ? m_pLabel->getFontSize() : 0;
}

void VqCCLabelTTF::setHorizontalAlignment(int a) {
    if (m_pLabel) m_pLabel->setHorizontalAlignment(static_cast<engine::TextHAlignment>(a));
}

void VqCCLabelTTF::setVerticalAlignment(int a) {
    if (m_pLabel) m_pLabel->setVerticalAlignment(static_cast<engine::TextVAlignment>(a));
}

void VqCCLabelTTF::setDimensions(const engine::Size& box) {
    if (m_pLabel) m_pLabel->setDimensions(box);
}

void VqCCLabelTTF::setAnchorPoint(const engine::Point& p) {
    if (m_pLabel) m_pLabel->setAnchorPoint(p);
}

void VqCCLabelTTF::setInsideColor(const engine::Color3B& c) {
    m_inside = c;
    if (m_pLabel) m_pLabel->setColor(c);
}

void VqCCLabelTTF::setOffset(float o) {
    m_fOffset = o;
}

void VqCCLabelTTF::setLabelScale(float s) {
    if (m_pLabel) m_pLabel->setScale(s);
    // The picture is a separate child and has to be scaled along, or it would no longer fit the
    // text.
    if (m_pOutline) m_pOutline->setScale(s);
}

void VqCCLabelTTF::clean() {
    if (m_pLabel) removeChild(m_pLabel, true);
    // Removal can free the child, so the pointer is cleared at once; a second clean then does
    // nothing.
    m_pLabel = nullptr;
    if (m_pOutline) removeChild(m_pOutline, true);
    m_pOutline = nullptr;
}
