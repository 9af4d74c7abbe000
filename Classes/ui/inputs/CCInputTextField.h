// A TrueType text field that keeps its own text within a byte limit. Nothing creates it.
#pragma once
#include <string>

#include "engine/TextField.h"

class CCInputTextField : public engine::TextFieldTTF, public engine::TextFieldDelegate {
public:
    static CCInputTextField* create(const std::string& placeholder, const std::string& fontName,
                                    float fontSize);
    void onEnter() override;

    bool onTextFieldAttachWithIME(engine::TextFieldTTF*) override { return false; }
    bool onTextFieldDetachWithIME(engine::TextFieldTTF*) override { return false; }
    // Text up to the first newline is appended while it fits; the field never inserts by itself.
    bool onTextFieldInsertText(engine::TextFieldTTF* sender, const char* text, int len) override;
    bool onTextFieldDeleteBackward(engine::TextFieldTTF* sender, const char* delText, int len) override;

    void openIME();
    void closeIME();
    void SetKeybordType(int) {}
    bool IsIMEOpen() const { return m_bOpen; }
    void SetMaxByteLength(int n) { m_nMaxBytes = n; }
    void AppendText(const std::string& text);
    const std::string& GetInputText() const { return m_strText; }

private:
    CCInputTextField() = default;
    bool m_bOpen = false;
    std::string m_strText;
    int m_nMaxBytes = 0;
};
