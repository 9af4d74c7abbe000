/*
 * Edits the label's string as the input method sends text, once the field is attached to the
 * dispatcher. Attaching, detaching, inserting and deleting each ask the delegate first, and an
 * answer of true stops the field's own action. Text and deletions that arrive while detached are
 * dropped before the delegate is asked.
 */
#include "engine/TextField.h"

namespace engine {

TextFieldTTF* TextFieldTTF::create(const std::string& placeholder, const std::string& fontName,
                                   float fontSize) {
    auto* f = new TextFieldTTF();
    f->m_placeHolder = placeholder;
    f->setFontName(fontName);
    f->setFontSize(fontSize);
    f->autorelease();
    return f;
}

bool TextFieldTTF::attachWithIME() {
    if (m_delegate && m_delegate->onTextFieldAttachWithIME(this)) return false;
    m_attached = true;
    IMEDispatcher::getInstance().attach(this);
    return true;
}

bool TextFieldTTF::detachWithIME() {
    if (m_delegate && m_delegate->onTextFieldDetachWithIME(this)) return false;
    m_attached = false;
    IMEDispatcher::getInstance().detach(this);
    return true;
}

void TextFieldTTF::insertText(const std::string& text) {
    if (!m_attached) return;
    if (m_delegate && m_delegate->onTextFieldInsertText(this, text.c_str(), static_cast<int>(text.size())))
        return;
    const auto nl = text.find('\n');
    // With no line break, nl is npos and substr takes the whole text. Otherwise the rest is
    // dropped: "ab", a break and "cd" adds "ab", then detaches.
    setString(getString() + text.substr(0, nl));
    if (nl != std::string::npos) detachWithIME();
}

void TextFieldTTF::deleteBackward() {
    const std::string& s = getString();
    if (!m_attached || s.empty()) return;
    // Counts back over UTF-8 continuation bytes so that a whole character goes: for C3 A9, A9 is a
    // continuation byte and n becomes 2.
    size_t n = 1;
    while (n < s.size() && (static_cast<unsigned char>(s[s.size() - n]) & 0xC0) == 0x80) ++n;
    if (m_delegate &&
        m_delegate->onTextFieldDeleteBackward(this, s.c_str() + s.size() - n, static_cast<int>(n)))
        return;
    setString(s.substr(0, s.size() - n));
}

}  // namespace engine
