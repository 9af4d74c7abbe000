/*
 * Holds one current receiver, shared by the whole process, and forwards typed text and deletions
 * to it, ignoring them while there is none.
 */
#include "engine/IMEDispatcher.h"

namespace engine {

IMEDelegate::~IMEDelegate() {
    IMEDispatcher::getInstance().detach(this);
}

IMEDispatcher& IMEDispatcher::getInstance() {
    static IMEDispatcher dispatcher;
    return dispatcher;
}

void IMEDispatcher::attach(IMEDelegate* d) {
    if (d == m_current) return;
    IMEDelegate* previous = m_current;
    // The new receiver is stored before the old one hears of it, so a detach(this) made from its
    // imeDetached finds another receiver current and changes nothing.
    m_current = d;
    if (previous) previous->imeDetached();
}

void IMEDispatcher::detach(IMEDelegate* d) {
    if (d && d == m_current) m_current = nullptr;
}

void IMEDispatcher::insertText(const std::string& text) {
    if (m_current) m_current->imeInsertText(text);
}

void IMEDispatcher::deleteBackward() {
    if (m_current) m_current->imeDeleteBackward();
}

}  // namespace engine
