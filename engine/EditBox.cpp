/*
 * Implements a text field that edits a byte string by whole UTF-8 characters. Entering the stage
 * registers the box for touches, and a touch that begins and ends inside it attaches it to the
 * input dispatcher, whose text reaches insertText and deleteBackward. Leaving the stage undoes
 * both; hiding gives up only the input focus.
 */
#include "engine/EditBox.h"

#include "engine/Director.h"
#include "engine/Scale9Sprite.h"

namespace engine {

EditBox* EditBox::create(const Size& size, Scale9Sprite* background) {
    auto* box = new EditBox();
    return AutoreleasedIf(box, box->initWithSizeAndBackgroundSprite(size, background));
}

EditBox::~EditBox() {
    Director::getInstance().getTouchDispatcher()->removeDelegate(this);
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
    // Retaining before releasing keeps the sprite alive when it is already in this slot; null just
    // empties the slot.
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
        // The lead byte gives the character's length: 0xE2 >> 4 is 14, so three bytes. A stray
        // continuation byte counts as one.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        if (i + len > text.size()) len = text.size() - i;
        // The limit counts bytes: with a maximum of 4 and "abc" stored, a two-byte character would
        // make 5, so it and the rest of the input are dropped.
        if (m_maxLength > 0 && m_text.size() + len > static_cast<size_t>(m_maxLength)) return;
        m_text.append(text, i, len);
        i += len;
    }
}

}  // namespace engine

namespace engine {

void EditBox::deleteBackward() {
    if (m_text.empty()) return;
    // Steps back over continuation bytes (10xxxxxx) to the lead byte, so a three-byte character is
    // removed with n = 3.
    size_t n = 1;
    while (n < m_text.size() && (static_cast<unsigned char>(m_text[m_text.size() - n]) & 0xC0) == 0x80) ++n;
    m_text.erase(m_text.size() - n);
}

void EditBox::setVisible(bool v) {
    Node::setVisible(v);
    if (!v) IMEDispatcher::getInstance().detach(this);
}

void EditBox::onEnter() {
    Node::onEnter();
    Director::getInstance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void EditBox::onExit() {
    Director::getInstance().getTouchDispatcher()->removeDelegate(this);
    IMEDispatcher::getInstance().detach(this);
    Node::onExit();
}

bool EditBox::onTouchBegan(Touch* touch) {
    if (!isVisible()) return false;
    const Point local = convertToNodeSpace(touch->getLocation());
    return Rect(0, 0, m_contentSize.width, m_contentSize.height).containsPoint(local);
}

void EditBox::onTouchEnded(Touch* touch) {
    const Point local = convertToNodeSpace(touch->getLocation());
    // Checked again at the end, since the box may have been hidden or the finger dragged off since
    // the touch began.
    if (isVisible() && Rect(0, 0, m_contentSize.width, m_contentSize.height).containsPoint(local))
        IMEDispatcher::getInstance().attach(this);
}

}  // namespace engine
