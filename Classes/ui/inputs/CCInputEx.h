// An older text input: a touch area that opens the input method on a tap and grows to cover the window
// while it is open, so the next tap anywhere closes it. Nothing creates it.
#pragma once
#include <functional>
#include <string>

#include "ui/CCTransform.h"

class CCGameLayer;
class CCInputTextField;

class CCInputEx : public CCTransform {
public:
    static constexpr int kDefaultMaxBytes = 10;
    static constexpr float kOpenCover = 1.5f;
    static CCInputEx* create(const std::string& fontName, float fontSize, const engine::Size& size,
                             CCGameLayer* layer);
    ~CCInputEx() override;
    void RunInput();
    void StopInput();
    void TouchBegan(engine::Touch* touch, void* param) override;
    void TouchEnded(engine::Touch* touch, void* param) override;
    template <class T, class Arg>
    void SetCallFuncO(T* target, void (T::*fn)(Arg*)) {
        m_callback = (target && fn) ? std::function<void(CCInputEx*)>([target, fn](CCInputEx* in) {
            Arg* arg = in;
            (target->*fn)(arg);
        })
                                    : nullptr;
    }
    void SetStartText(const std::string& text) { m_strStart = text; }
    CCInputTextField* GetTextField() const { return m_pField; }

private:
    CCGameLayer* m_pLayer = nullptr;
    std::string m_strStart, m_strFont;
    float m_fFontSize = 0;
    engine::Color3B m_colour{0, 0, 0};
    int m_nKeyboard = 0;
    int m_nMaxBytes = kDefaultMaxBytes;
    engine::Size m_size;
    bool m_bPressed = false;
    CCInputTextField* m_pField = nullptr;
    std::function<void(CCInputEx*)> m_callback;
};
