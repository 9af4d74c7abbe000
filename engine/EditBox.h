// A one-line text input over a nine-slice background. The platform's keyboard types into the box that has
// the input focus; here the host's text input arrives through insertText.
#pragma once
#include <string>

#include "engine/IMEDispatcher.h"
#include "engine/Node.h"
#include "engine/Touch.h"

namespace engine {

class Scale9Sprite;

class EditBox : public Node, public TouchDelegate, public IMEDelegate {
public:
    static constexpr int kTouchPriority = -129;  // above the game's layers and the engine menus
    enum class InputMode { Any = 0, EmailAddr, Numeric, PhoneNumber, Url, Decimal, SingleLine };
    enum class ReturnType { Default = 0, Done, Send, Search, Go };
    enum class State { Normal = 0, Highlighted, Disabled };

    static EditBox* create(const Size& size, Scale9Sprite* background);
    ~EditBox() override;
    bool initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* background);
    void setBackgroundSpriteForState(Scale9Sprite* sprite, State state);
    Scale9Sprite* getBackgroundSpriteForState(State state) const;

    virtual void setText(const std::string& text);
    virtual std::string getText() const { return m_text; }
    void setPlaceHolder(const std::string& text) { m_placeHolder = text; }
    const std::string& getPlaceHolder() const { return m_placeHolder; }
    void setFont(const std::string& name, float size) { m_fontName = name, m_fontSize = size; }
    void setFontName(const std::string& name) { m_fontName = name; }
    void setFontSize(float size) { m_fontSize = size; }
    void setPlaceholderFont(const std::string& name, float size) { m_phFontName = name, m_phFontSize = size; }
    const std::string& getFontName() const { return m_fontName; }
    float getFontSize() const { return m_fontSize; }
    const std::string& getPlaceholderFontName() const { return m_phFontName; }
    float getPlaceholderFontSize() const { return m_phFontSize; }
    void setMaxLength(int bytes) { m_maxLength = bytes; }  // 0 or less: no limit
    int getMaxLength() const { return m_maxLength; }
    void setInputMode(InputMode m) { m_inputMode = m; }
    InputMode getInputMode() const { return m_inputMode; }
    void setReturnType(ReturnType r) { m_returnType = r; }
    ReturnType getReturnType() const { return m_returnType; }
    virtual void setHorizontalAlignment(int a) { m_hAlign = a; }
    virtual void setVerticalAlignment(int a) { m_vAlign = a; }

    // Typed text: appended while the box is visible, within the maximum length (whole characters only).
    void insertText(const std::string& text);
    void deleteBackward();

    // A tap on a visible box gives it the input method; hiding the box or leaving the stage takes it away.
    void setVisible(bool v) override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    bool hasInputFocus() const { return IMEDispatcher::getInstance().current() == this; }
    void imeInsertText(const std::string& text) override { insertText(text); }
    void imeDeleteBackward() override { deleteBackward(); }

protected:
    EditBox() = default;
    std::string m_text, m_placeHolder, m_fontName, m_phFontName;
    float m_fontSize = 0, m_phFontSize = 0;
    int m_maxLength = 0;
    InputMode m_inputMode = InputMode::Any;
    ReturnType m_returnType = ReturnType::Default;
    int m_hAlign = 0, m_vAlign = 0;
    Scale9Sprite* m_backgrounds[3] = {nullptr, nullptr, nullptr};
};

}  // namespace engine
