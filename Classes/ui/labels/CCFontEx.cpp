/*
 * Keeps a text's settings apart from the label that draws them. Init and the setters fill m_info,
 * RunFont makes a label from it in the layer, and StopFont removes that label while the settings
 * stay for another run. Setters called while a label exists mostly pass the change on to it, and
 * the moves keep it at the transform's render position.
 */
#include "CCFontEx.h"

#include "engine/RenderTexture.h"
#include "ui/CCGameLayer.h"
#include "VqCCLabelTTF.h"

CCFontEx::CCFontEx() {
    m_sTypeTag = kTagFont;
}

CCFontEx::~CCFontEx() {
    StopFont();
}

bool CCFontEx::Init(const std::string& text, const std::string& fontName, float fontSize,
                    const engine::Size& box, CCGameLayer* layer) {
    m_info.text = text;
    m_info.fontName = fontName;
    m_info.fontSize = fontSize;
    // The height is doubled for centred text, and SetVerticalAlignment halves it again for other
    // alignments: a box of 100 by 20 becomes 100 by 40, then 100 by 20.
    m_fullBox = engine::Size(box.width, box.height * 2);
    m_info.box = m_fullBox;
    m_pLayer = layer;
    SetOriginalSize(m_fullBox);
    return true;
}

void CCFontEx::SetScale(float s) {
    m_info.scale = s;
    if (m_pLabel) m_pLabel->setLabelScale(s);
}

void CCFontEx::SetColor(const engine::Color3B& colour) {
    m_info.textColour = colour;
    if (m_pLabel && m_pLabel->getTextLabel() && !(m_pLabel->getTextLabel()->getColor() == colour))
        m_pLabel->setColor(colour);
}

// Only stores the values, so call it before RunFont; a label already made keeps its outline colour
// and width.
void CCFontEx::SetShadow(const engine::Color3B& colour, int effect, float width) {
    m_info.outline = true;
    m_info.outlineColour = colour;
    m_info.renderEffect = effect;
    m_info.outlineWidth = width;
}

void CCFontEx::SetHorizontalAlignment(int a) {
    m_nHAlign = a;
    if (m_pLabel) m_pLabel->setHorizontalAlignment(a);
}

void CCFontEx::SetVerticalAlignment(int a) {
    m_nVAlign = a;
    // The box is read when RunFont makes the label, so an existing one gets the alignment but not
    // the new box.
    m_info.box = a == kAlignCentre ? m_fullBox : engine::Size(m_fullBox.width, m_fullBox.height * 0.5f);
    if (m_pLabel) m_pLabel->setVerticalAlignment(a);
}

void CCFontEx::SetString(const std::string& text) {
    m_info.text = text;
    if (!m_pLabel || !m_pLayer) return;
    m_pLabel->setString(text);
    // With these two effects the label is rendered again after its text changes.
    if (m_info.renderEffect == kFontRenderShadow || m_info.renderEffect == kFontRenderOutline)
        m_pLabel->Render(m_info.renderEffect);
}

void CCFontEx::RunFont() {
    // One label at a time: a repeated call is ignored until StopFont has run.
    if (m_pLabel || !CCGameLayer::IsLive(m_pLayer)) return;
    m_pLabel = VqCCLabelTTF::create(m_info.text, m_info.box, m_nHAlign, m_nVAlign, m_info.fontName,
                                    m_info.fontSize, m_info.outline);
    m_pLabel->retain();
    m_pLabel->setPosition(GetRenderPosition());
    m_pLabel->setLabelScale(m_info.scale);
    m_pLabel->setOutSideColor(m_info.outlineColour);
    m_pLabel->setColor(m_info.textColour);
    m_pLabel->setOutlineWidth(m_info.outlineWidth);
    m_pLayer->addChild(m_pLabel, GetRenderZOrder());
    // Comes last, once scale, colours and outline width are set.
    m_pLabel->Render(m_info.renderEffect);
}

void CCFontEx::StopFont() {
    if (!m_pLabel) return;
    // Removed from the layer only while that is live; the reference taken in RunFont is given back
    // either way.
    if (CCGameLayer::IsLive(m_pLayer)) m_pLayer->removeChild(m_pLabel, true);
    m_pLabel->release();
    m_pLabel = nullptr;
}

void CCFontEx::PlaceLabel() {
    if (m_pLabel) m_pLabel->setPosition(GetRenderPosition());
}

void CCFontEx::ReorderLabel() {
    if (m_pLabel && CCGameLayer::IsLive(m_pLayer)) m_pLayer->reorderChild(m_pLabel, GetRenderZOrder());
}

void CCFontEx::Move(float dx, float dy) {
    // The transform moves first, because PlaceLabel reads the position it produces.
    CCTransform::Move(dx, dy);
    PlaceLabel();
}

void CCFontEx::MoveX(float dx) {
    CCTransform::MoveX(dx);
    PlaceLabel();
}

void CCFontEx::MoveY(float dy) {
    CCTransform::MoveY(dy);
    PlaceLabel();
}
