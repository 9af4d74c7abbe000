/*
 * Wraps one engine edit box as a placed widget. Either create function finds a background, from an
 * atlas frame or a picture file, and passes it to Init, which makes the box, keeps a reference and
 * adds it to the layer. The widget is then hidden until OnShow. Later calls forward to the box and
 * do nothing when there is none.
 */
#include "CCInputEditBox.h"

#include "CCEditBoxEx.h"
#include "engine/Log.h"
#include "engine/Scale9Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "foundation/ResourceManager.h"
#include "ui/CCGameLayer.h"

namespace {
constexpr int kAlignCentre = 1;
}

CCInputEditBox* CCInputEditBox::create(const char* atlas, const std::string& frame, const engine::Size& size,
                                       CCGameLayer* layer) {
    // The atlas has to be loaded before the frame is looked up. With a null atlas the frame must
    // already be in the cache.
    if (atlas)
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(
            ResourceManager::GetResourceName(atlas) + ".plist");
    engine::Scale9Sprite* background = engine::Scale9Sprite::createWithSpriteFrameName(frame);
    if (!background) {
        engine::log("--CCInputEditBox::create: no background frame %s", frame.c_str());
        return nullptr;
    }
    auto* input = new CCInputEditBox();
    if (!input->Init(background, size, layer)) {
        delete input;
        return nullptr;
    }
    input->OnHide();
    return input;
}

CCInputEditBox* CCInputEditBox::create(const std::string& file, const engine::Size& size,
                                       CCGameLayer* layer) {
    const std::string name = ResourceManager::GetResourceName(file);
    engine::Texture2D* texture = engine::TextureCache::getInstance().addImage(name);
    // A missing picture shows up as a placeholder texture, so it is caught here before a sprite is
    // made from it.
    if (texture->isPlaceholder()) {
        engine::log("--CCInputEditBox::create: no background picture %s", name.c_str());
        return nullptr;
    }
    auto* input = new CCInputEditBox();
    if (!input->Init(engine::Scale9Sprite::create(name), size, layer)) {
        delete input;
        return nullptr;
    }
    input->OnHide();
    return input;
}

CCInputEditBox::CCInputEditBox() {
    m_sTypeTag = kTagEditBox;
}

CCInputEditBox::~CCInputEditBox() {
    engine::SafeRelease(m_pEditBox);
}

bool CCInputEditBox::Init(engine::Scale9Sprite* background, const engine::Size& size, CCGameLayer* layer) {
    if (!background) return false;
    // The background's own size is used only when both sides are 0; a size of 200 by 0 is taken as
    // given.
    const engine::Size boxSize = (size.width == 0 && size.height == 0) ? background->getContentSize() : size;
    m_pEditBox = CCEditBoxEx::create(boxSize, background);
    if (!m_pEditBox) return false;
    // The box is autoreleased by its create function, so this reference is what keeps m_pEditBox
    // valid when layer is null. The destructor releases it.
    m_pEditBox->retain();
    m_pLayer = layer;
    if (layer) layer->addChild(m_pEditBox, 0);
    m_pEditBox->setHorizontalAlignment(kAlignCentre);
    m_pEditBox->setVerticalAlignment(kAlignCentre);
    return true;
}

void CCInputEditBox::OnShow() {
    if (m_pEditBox) m_pEditBox->setVisible(true);
}

void CCInputEditBox::OnHide() {
    if (m_pEditBox) m_pEditBox->setVisible(false);
}

void CCInputEditBox::SetFont(const std::string& name, float size) {
    if (!m_pEditBox) return;
    m_pEditBox->setFont(name, size);
    // The placeholder has a font of its own, so both are set to keep the look the same when typing
    // starts.
    m_pEditBox->setPlaceholderFont(name, size);
}

void CCInputEditBox::SetFontName(const std::string& name) {
    if (!m_pEditBox) return;
    m_pEditBox->setFontName(name);
    // The placeholder's font takes name and size together, so its present size is read back and
    // passed again. SetFontSize does the same with the name.
    m_pEditBox->setPlaceholderFont(name, m_pEditBox->getPlaceholderFontSize());
}

void CCInputEditBox::SetFontSize(float size) {
    if (!m_pEditBox) return;
    m_pEditBox->setFontSize(size);
    m_pEditBox->setPlaceholderFont(m_pEditBox->getPlaceholderFontName(), size);
}

void CCInputEditBox::SetText(const std::string& text) {
    if (m_pEditBox) m_pEditBox->setText(text);
}

void CCInputEditBox::SetPlaceHolder(const std::string& text) {
    if (!m_pEditBox) return;
    m_pEditBox->setPlaceHolder(text);
    // The text is set as well, replacing whatever the box held. Call this before SetText, or the
    // text set there is lost.
    m_pEditBox->setText(text);
}

void CCInputEditBox::SetMaxByteLength(uint16_t n) {
    if (m_pEditBox) m_pEditBox->setMaxLength(n);
}

void CCInputEditBox::SetKeyBoardType(int mode) {
    if (m_pEditBox) m_pEditBox->setInputMode(static_cast<engine::EditBox::InputMode>(mode));
}

void CCInputEditBox::setHorizontalAlignment(int a) {
    if (m_pEditBox) m_pEditBox->setHorizontalAlignment(a);
}

void CCInputEditBox::setVerticalAlignment(int a) {
    if (m_pEditBox) m_pEditBox->setVerticalAlignment(a);
}

std::string CCInputEditBox::GetText() const {
    return m_pEditBox ? m_pEditBox->getText() : std::string();
}

void CCInputEditBox::Place() {
    if (m_pEditBox) m_pEditBox->setPosition(GetRenderPositionX(), GetRenderPositionY());
}

void CCInputEditBox::Reorder() {
    // A child can be reordered only by its own parent, so a box that now hangs under another node
    // is left as it is.
    if (m_pEditBox && CCGameLayer::IsLive(m_pLayer) && m_pEditBox->getParent() == m_pLayer)
        m_pLayer->reorderChild(m_pEditBox, GetRenderZOrder());
}

void CCInputEditBox::FollowMoveIn(const engine::Point* own, bool buttonRules) {
    // Without button rules, or without a position to follow, the input stays where it is.
    if (buttonRules && own) SetPosition(own->x, own->y);
}
