// The input method: typed text and deletions from the host go to the one attached receiver (an edit box
// that was tapped or a text field that opened the input method).
#pragma once
#include <string>

namespace engine {

class IMEDelegate {
public:
    virtual ~IMEDelegate();
    virtual void imeInsertText(const std::string& text) = 0;
    virtual void imeDeleteBackward() = 0;
    virtual void imeDetached() {}  // another receiver took the input method
};

class IMEDispatcher {
public:
    static IMEDispatcher& getInstance();
    void attach(IMEDelegate* d);  // the previous receiver is told it lost the input method
    void detach(IMEDelegate* d);  // only when it is the receiver
    IMEDelegate* current() const { return m_current; }
    void insertText(const std::string& text);
    void deleteBackward();

private:
    IMEDispatcher() = default;
    IMEDelegate* m_current = nullptr;
};

}  // namespace engine
