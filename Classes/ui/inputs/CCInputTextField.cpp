/*
 * Keeps the typed text in its own string and copies it to the displayed one after each change. The
 * field makes itself its delegate on entering the scene, so typing and deleting arrive at the
 * callbacks here.
 */
#include "CCInputTextField.h"

CCInputTextField* CCInputTextField::create(const std::string& placeholder, const std::string& fontName,
                                           float fontSize) {
    auto* f = new CCInputTextField();
    f->setFontName(fontName);
    f->setFontSize(fontSize);
    if (!placeholder.empty()) f->setPlaceHolder(placeholder);
    f->setHorizontalAlignment(engine::TextHAlignment::Center);
    f->setVerticalAlignment(engine::TextVAlignment::Center);
    f->autorelease();
    return f;
}

void CCInputTextField::onEnter() {
    engine::TextFieldTTF::onEnter();
    setDelegate(this);
}

bool CCInputTextField::onTextFieldInsertText(engine::TextFieldTTF*, const char* text, int len) {
    if (!text || len <= 0) return true;
    const std::string typed(text, static_cast<size_t>(len));
    // With no newline, find gives npos and substr keeps the whole text.
    AppendText(typed.substr(0, typed.find('\n')));
    return true;
}

void CCInputTextField::AppendText(const std::string& text) {
    // Text that does not fit is refused whole, not cut: with a limit of 10 and 8 bytes held, 3
    // more add nothing.
    if (m_strText.size() + text.size() > static_cast<size_t>(m_nMaxBytes > 0 ? m_nMaxBytes : 0)) return;
    m_strText += text;
    setString(m_strText);
}

bool CCInputTextField::onTextFieldDeleteBackward(engine::TextFieldTTF*, const char*, int len) {
    const size_t n = len > 0 ? static_cast<size_t>(len) : 0;
    // Counts bytes: 7 held and 3 deleted leaves 4, and a length beyond the text empties it.
    m_strText.erase(m_strText.size() > n ? m_strText.size() - n : 0);
    setString(m_strText);
    return false;
}

void CCInputTextField::openIME() {
    attachWithIME();
    m_bOpen = true;
}

void CCInputTextField::closeIME() {
    detachWithIME();
    m_bOpen = false;
}
