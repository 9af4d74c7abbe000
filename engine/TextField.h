// A TrueType text field that takes typed text through the input method, asking its delegate first.
#pragma once
#include <string>

#include "engine/IMEDispatcher.h"
#include "engine/Label.h"

namespace engine {

class TextFieldTTF;

class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool onTextFieldAttachWithIME(TextFieldTTF* sender) { return false; }
    virtual bool onTextFieldDetachWithIME(TextFieldTTF* sender) { return false; }
    // Answer true to keep the field from inserting (or deleting) the text itself.
    virtual bool onTextFieldInsertText(TextFieldTTF* sender, const char* text, int len) { return false; }
    virtual bool onTextFieldDeleteBackward(TextFieldTTF* sender, const char* delText, int len) {
        return false;
    }
};

class TextFieldTTF : public LabelTTF, public IMEDelegate {
public:
    static TextFieldTTF* create(const std::string& placeholder, const std::string& fontName, float fontSize);
    void setDelegate(TextFieldDelegate* d) { m_delegate = d; }
    TextFieldDelegate* getDelegate() const { return m_delegate; }
    void setPlaceHolder(const std::string& text) { m_placeHolder = text; }
    const std::string& getPlaceHolder() const { return m_placeHolder; }
    bool attachWithIME();
    bool detachWithIME();
    bool isAttached() const { return m_attached; }
    // Host input: typed text, and deleting the last character.
    void insertText(const std::string& text);
    void deleteBackward();
    void imeInsertText(const std::string& text) override { insertText(text); }
    void imeDeleteBackward() override { deleteBackward(); }
    void imeDetached() override { m_attached = false; }

protected:
    TextFieldTTF() = default;

private:
    TextFieldDelegate* m_delegate = nullptr;
    std::string m_placeHolder;
    bool m_attached = false;
};

}  // namespace engine
