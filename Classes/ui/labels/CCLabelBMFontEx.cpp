/*
 * Shows a text through a bitmap-font label that is built in OnShow and dropped in OnHide. The
 * setters store their value and also pass it to the label when there is one, so a hidden widget
 * can be prepared in advance. The elastic move-in runs through widget_motion, which is given both
 * the widget and its label, and MoveInCallBack ends it.
 */
#include "CCLabelBMFontEx.h"

#include "engine/Label.h"
#include "foundation/ResourceManager.h"
#include "ui/CCGameLayer.h"
#include "ui/WidgetMotion.h"

CCLabelBMFontEx* CCLabelBMFontEx::create(const std::string& text, const std::string& fontFile,
                                         CCGameLayer* layer, float fontSize) {
    auto* l = new CCLabelBMFontEx();
    l->m_strText = text;
    l->m_strFont = fontFile;
    l->m_pLayer = layer;
    l->m_fFontSize = fontSize;
    return l;
}

CCLabelBMFontEx::CCLabelBMFontEx() {
    m_sTypeTag = kTagBMFont;
}

CCLabelBMFontEx::~CCLabelBMFontEx() {
    // The layer is asked to remove the label only while it is live; the widget's own reference is
    // released in any case.
    if (m_pLabel && CCGameLayer::IsLive(m_pLayer)) m_pLayer->removeChild(m_pLabel, true);
    engine::SafeRelease(m_pLabel);
    widget_motion::Clear(m_pMoveIn);
}

void CCLabelBMFontEx::OnShow() {
    if (m_bShown) return;
    // Later shows undo the shift of the last hide; the first has none to undo.
    if (m_bFirstShowDone)
        SetLocalPosY(GetLocalPositionY() - kHideOffset);
    else
        m_bFirstShowDone = true;
    if (m_bChanged && !m_bAdjusted) AdjustmentString();
    if (CCGameLayer::IsLive(m_pLayer)) {
        // The font name is looked up on each show, and the stored name serves when the lookup is
        // empty.
        const std::string mapped = ResourceManager::GetResourceName(m_strFont);
        m_pLabel = engine::LabelBMFont::create(m_strText, (mapped.empty() ? m_strFont : mapped) + ".fnt");
        m_pLabel->retain();
        // The font is scaled from its base size: size 48 over 32 at scale 1 gives 1.5.
        m_pLabel->setScale(m_fScale * m_fFontSize / kBaseFontSize);
        m_pLabel->setColor(m_colour);
        m_pLabel->setAnchorPoint(m_anchor);
        PlaceLabel();
        m_pLayer->addChild(m_pLabel, GetRenderZOrder());
    }
    // The widget counts as shown even without a live layer, so m_pLabel can be null here and the
    // other methods check for it.
    m_bShown = true;
}

void CCLabelBMFontEx::OnHide() {
    if (!m_bShown) return;
    SetLocalPosY(GetLocalPositionY() + kHideOffset);
    if (m_pLabel && CCGameLayer::IsLive(m_pLayer)) m_pLayer->removeChild(m_pLabel, true);
    engine::SafeRelease(m_pLabel);
    m_bShown = false;
}

void CCLabelBMFontEx::SetFontSize(float size) {
    m_fFontSize = size;
    if (m_pLabel) m_pLabel->setScale(size / kBaseFontSize);
}

void CCLabelBMFontEx::SetString(const std::string& text) {
    m_strText = text;
    if (m_pLabel) m_pLabel->setString(text);
}

void CCLabelBMFontEx::SetColor(const engine::Color3B& colour) {
    m_colour = colour;
    if (m_pLabel) m_pLabel->setColor(colour);
}

void CCLabelBMFontEx::SetScale(float s) {
    m_fScale = s;
    if (m_pLabel) m_pLabel->setScale(s);
}

void CCLabelBMFontEx::SetAnchPoint(const engine::Point& p) {
    m_anchor = p;
    if (m_pLabel) m_pLabel->setAnchorPoint(p);
}

void CCLabelBMFontEx::SetContent(const engine::Size& s) {
    m_content = s;
    m_bChanged = true;
}

void CCLabelBMFontEx::OnButtonElasticMoveInX(float t, float targetX, int side) {
    // A slide still under way is stopped before the position is set, so that it cannot go on
    // moving the label from the new start.
    if (m_bMoving && m_pMoveIn) StopMoveInAction();
    if (!m_bShown) return;
    const float start = widget_motion::MoveInStartX(side, m_content.width);
    SetPositionX(start);
    // The slide covers the way from start to target: from -100 to 250 is 350.
    ElasticMoveInX(t, targetX - start);
}

void CCLabelBMFontEx::ElasticMoveInX(float t, float dx) {
    if (widget_motion::ElasticMoveWithChildren(this, m_pLabel, m_pMoveIn, t, dx,
                                               [this] { MoveInCallBack(); }))
        m_bMoving = true;
}

void CCLabelBMFontEx::MoveInCallBack() {
    // A callback that comes after the move has already been stopped does nothing.
    if (!m_bMoving) return;
    StopMoveInAction();
}

void CCLabelBMFontEx::StopMoveInAction() {
    if (widget_motion::StopMoveInWithChildren(this, m_pLabel, m_pMoveIn)) m_bMoving = false;
}

void CCLabelBMFontEx::RestoreAllChildPos() {
    widget_motion::RestoreFromNode(this, m_pLabel, false);
}

void CCLabelBMFontEx::Reorder() {
    if (m_pLabel && CCGameLayer::IsLive(m_pLayer)) m_pLayer->reorderChild(m_pLabel, GetRenderZOrder());
}

void CCLabelBMFontEx::PlaceLabel() {
    if (m_pLabel) m_pLabel->setPosition(GetRenderPositionX(), GetRenderPositionY());
}

void CCLabelBMFontEx::FollowMoveIn(const engine::Point* own, bool) {
    RestoreAllChildPos();
    // Without a label the passed point becomes the widget's place, and a null one leaves it
    // unchanged.
    if (!m_pLabel && own) SetPos(*own);
}
