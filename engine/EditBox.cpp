#include "engine/EditBox.h"

#include "engine/Scale9Sprite.h"

namespace engine {

EditBox* EditBox::create(const Size& size, Scale9Sprite* background) {
    auto* box = new EditBox();
    if (!box->initWithSizeAndBackgroundSprite(size, background)) {
        delete box;
        return nullptr;
    }
    box->autorelease();
    return box;
}

EditBox::~EditBox() {
    for (auto*& b : m_backgrounds) SafeRelease(b);
}

bool EditBox::initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* background) {
    if (!background) return false;
    m_anchor = Point(0.5f, 0.5f);
    setContentSize(size);
    background->setPreferredSize(size);
    setBackgroundSpriteForState(background, State::Normal);
    addChild(background);
    return true;
}

void EditBox::setBackgroundSpriteForState(Scale9Sprite* sprite, State state) {
    Scale9Sprite*& slot = m_backgrounds[static_cast<int>(state)];
    if (sprite) sprite->retain();
    SafeRelease(slot);
    slot = sprite;
}

Scale9Sprite* EditBox::getBackgroundSpriteForState(State state) const {
    return m_backgrounds[static_cast<int>(state)];
}

void EditBox::setText(const std::string& text) {
    m_text = text;
}

void EditBox::insertText(const std::string& text) {
    if (!isVisible()) return;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        if (i + len > text.size()) len = text.size() - i;
        if (m_maxLength > 0 && m_text.size() + len > static_cast<size_t>(m_maxLength)) return;
        m_text.append(text, i, len);
        i += len;
    }
}

}  // namespace engine
