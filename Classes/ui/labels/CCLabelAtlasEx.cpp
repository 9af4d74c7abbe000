/*
 * Draws a line of equal cells through one engine label that exists between RunLabelAtlas and
 * StopLabelAtlas. Text, scale and alignment are kept in m_info, so they can be set while hidden
 * and are used when the label is built. Placing goes through the centre of the text:
 * SetLabelAtlasPos turns a centre into the label's corner, and AlignPosition first moves that
 * centre according to the alignment. During a move-in the engine label moves by itself, and
 * RestoreAllChildPos carries its place back into the widget.
 */
#include "CCLabelAtlasEx.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "foundation/ResourceManager.h"
#include "ui/CCGameLayer.h"
#include "ui/pictures/CCAnimeEx.h"
#include "ui/WidgetMotion.h"

namespace {
constexpr float kDoubleScale = 2.0f;
}  // namespace

CCLabelAtlasEx* CCLabelAtlasEx::create(const SLabelAtlasInfo& info, CCGameLayer* layer) {
    auto* l = new CCLabelAtlasEx();
    if (!l->Init(info, layer)) {
        delete l;
        return nullptr;
    }
    return l;
}

CCLabelAtlasEx* CCLabelAtlasEx::create(const std::string& mapFile, uint32_t itemWidth, uint32_t itemHeight,
                                       uint32_t startChar, CCGameLayer* layer) {
    auto* l = new CCLabelAtlasEx();
    if (!l->Init("", mapFile, itemWidth, itemHeight, startChar, layer)) {
        delete l;
        return nullptr;
    }
    return l;
}

CCLabelAtlasEx::CCLabelAtlasEx() {
    m_sTypeTag = kTagLabelAtlas;
}

CCLabelAtlasEx::~CCLabelAtlasEx() {
    StopLabelAtlas();
    widget_motion::Clear(m_pMoveIn);
}

bool CCLabelAtlasEx::Init(const SLabelAtlasInfo& info, CCGameLayer* layer) {
    m_info = info;
    const std::string mapped = ResourceManager::GetResourceName(m_info.strMapFile);
    // An empty result means the name has no mapping, and the given name is kept.
    if (!mapped.empty()) m_info.strMapFile = mapped;
    m_pLayer = layer;
    // At a content scale of 2 the cell sizes are halved before the text size is worked out: a cell
    // of 32 becomes 16. The division is whole, so 33 also gives 16.
    if (engine::Director::getInstance().getContentScaleFactor() == kDoubleScale) {
        m_info.itemWidth /= 2;
        m_info.itemHeight /= 2;
    }
    m_info.size = engine::Size(static_cast<float>(m_info.itemWidth * m_info.text.size()),
                               static_cast<float>(m_info.itemHeight));
    SetOriginalSize(m_info.size);
    return true;
}

bool CCLabelAtlasEx::Init(const std::string& text, const std::string& mapFile, uint32_t itemWidth,
                          uint32_t itemHeight, uint32_t startChar, CCGameLayer* layer) {
    SLabelAtlasInfo info;
    info.text = text;
    info.strMapFile = mapFile;
    info.itemWidth = itemWidth;
    info.itemHeight = itemHeight;
    info.startChar = startChar;
    info.scale = 1.0f;
    return Init(info, layer);
}

void CCLabelAtlasEx::SetString(const std::string& text) {
    // Prefix and suffix become part of the stored text and count towards its width: three
    // characters in cells of 20 at scale 1.5 are 90 wide.
    m_info.text = m_strPrefix + text + m_strSuffix;
    m_info.size.width =
        static_cast<float>(m_info.itemWidth) * m_info.scale * static_cast<float>(m_info.text.size());
    SetOriginalSize(m_info.size);
    if (m_pLabel) {
        m_pLabel->setString(m_info.text);
        // The corner depends on the width, so new text needs a new place. This centres it;
        // SetAlignedString then applies the alignment.
        PlaceOnRender();
    }
}

void CCLabelAtlasEx::SetAlignedString(const std::string& text) {
    SetString(text);
    AlignPosition();
}

void CCLabelAtlasEx::SetColor(const engine::Color3B& colour, bool apply) {
    m_colour = colour;
    // Without apply the colour reaches just the label that is live now; a label built later is not
    // given it.
    m_bApplyColour = apply;
    if (m_pLabel) m_pLabel->setColor(colour);
}

void CCLabelAtlasEx::SetScale(float scale) {
    m_info.scale = scale;
    if (m_pLabel) m_pLabel->setScale(scale);
    const float n = static_cast<float>(m_info.text.size());
    m_info.size = engine::Size(static_cast<float>(m_info.itemWidth) * scale * n,
                               static_cast<float>(m_info.itemHeight) * scale);
    SetOriginalSize(m_info.size);
    PlaceOnRender();
}

void CCLabelAtlasEx::SetPosition(float x, float y) {
    // The base must take the new position first, because AlignPosition reads the render position.
    PlacedTransform::SetPosition(x, y);
    AlignPosition();
}

void CCLabelAtlasEx::SetPositionX(float x) {
    PlacedTransform::SetPositionX(x);
    AlignPosition();
}

void CCLabelAtlasEx::ReorderLabel() {
    if (m_pLabel && CCGameLayer::IsLive(m_pLayer)) m_pLayer->reorderChild(m_pLabel, GetRenderZOrder());
}

void CCLabelAtlasEx::OnShow() {
    if (m_bShown) return;
    RunLabelAtlas();
    AlignPosition();
    m_bShown = true;
}

void CCLabelAtlasEx::OnHide() {
    if (!m_bShown) return;
    StopLabelAtlas();
    m_bShown = false;
}

void CCLabelAtlasEx::AlignPosition() {
    if (!m_pLabel) return;
    // With x 100 and width 60, a left-end label gets centre 130 and so its corner at 100; a
    // right-end one gets centre 70 and its corner at 40; a centred one has its corner at 70.
    float x = GetRenderPositionX();
    if (m_info.alignment == kAlignLeftEnd)
        x += m_info.size.width * 0.5f;
    else if (m_info.alignment == kAlignRightEnd)
        x -= m_info.size.width * 0.5f;
    SetLabelAtlasPosX(x);
}

void CCLabelAtlasEx::RunLabelAtlas() {
    // A second call does nothing, so there is one label and one count in s_AnimeCount per run.
    if (m_pLabel || !CCGameLayer::IsLive(m_pLayer)) return;
    m_pLabel = engine::LabelAtlas::create(m_info.text, m_info.strMapFile + ".png", m_info.itemWidth,
                                          m_info.itemHeight, m_info.startChar);
    // This reference keeps the label alive apart from the layer's own; StopLabelAtlas releases it.
    m_pLabel->retain();
    PlaceOnRender();
    m_pLabel->setScale(m_info.scale);
    if (m_bApplyColour) m_pLabel->setColor(m_colour);
    m_pLayer->addChild(m_pLabel);
    m_pLayer->reorderChild(m_pLabel, GetRenderZOrder());
    ++CCAnimeEx::s_AnimeCount;
}

void CCLabelAtlasEx::StopLabelAtlas() {
    if (!m_pLabel) return;
    // The layer may have gone before the widget, so it is touched only while live. The reference
    // and the count are given back either way.
    if (CCGameLayer::IsLive(m_pLayer)) m_pLayer->removeChild(m_pLabel, true);
    engine::SafeRelease(m_pLabel);
    --CCAnimeEx::s_AnimeCount;
}

void CCLabelAtlasEx::SetLabelAtlasPos(float x, float y) {
    if (m_pLabel) m_pLabel->setPosition(x - m_info.size.width * 0.5f, y - m_info.size.height * 0.5f);
}

void CCLabelAtlasEx::SetLabelAtlasPosX(float x) {
    if (m_pLabel) m_pLabel->setPositionX(x - m_info.size.width * 0.5f);
}

void CCLabelAtlasEx::SetLabelAtlasPosY(float y) {
    if (m_pLabel) m_pLabel->setPositionY(y - m_info.size.height * 0.5f);
}

void CCLabelAtlasEx::ElasticMoveInX(float t, float dx) {
    if (m_pLabel) widget_motion::RunElasticMove(m_pLabel, m_pMoveIn, t, dx);
}

void CCLabelAtlasEx::OnButtonElasticMoveInX(float t, float targetX, int side) {
    if (!m_bShown) return;
    const float start = widget_motion::MoveInStartX(side, GetWidth());
    SetLabelAtlasPosX(start);
    ElasticMoveInX(t, targetX - start);
}

void CCLabelAtlasEx::StopMoveInAction() {
    if (!m_pMoveIn) return;
    if (m_pLabel) m_pLabel->stopAction(m_pMoveIn);
    // The place is read after the action has stopped, so the widget takes over the point where the
    // label came to rest.
    RestoreAllChildPos();
    widget_motion::Clear(m_pMoveIn);
}

void CCLabelAtlasEx::RestoreAllChildPos() {
    if (!m_pLabel) return;
    // This reverses SetLabelAtlasPos and takes off the local offset: corner 70, width 60 and local
    // x 20 give 70 + 30 - 20 = 80.
    const engine::Point p = m_pLabel->getPosition();
    SetPos(p.x + m_info.size.width * 0.5f - GetLocalPositionX(),
           p.y + m_info.size.height * 0.5f - GetLocalPositionY());
}

void CCLabelAtlasEx::ShowShifted() {
    if (m_bShownBefore) SetLocalPosY(GetLocalPositionY() - kHideOffset);
    m_bShownBefore = true;
    // The call names the class on purpose: a virtual call would reach an override such as
    // CCLabelAtlasStar::OnShow, which calls ShowShifted again before its flag is set, without end.
    CCLabelAtlasEx::OnShow();
}

void CCLabelAtlasEx::HideShifted() {
    CCLabelAtlasEx::OnHide();
    SetLocalPosY(GetLocalPositionY() + kHideOffset);
}

void CCLabelAtlasEx::FollowMoveIn(const engine::Point* own, bool) {
    RestoreAllChildPos();
    // With no label there is no place to read back, so the passed point is used if there is one.
    if (!m_pLabel && own) SetPos(*own);
}
