/*
 * Joins a touch area to a text field that exists only between RunInput and StopInput. The area is
 * registered with the layer at creation and removed in the destructor. A press and release inside
 * it opens or closes the field's input method, resizes the area to match and then calls the
 * callback.
 */
#include "CCInputEx.h"

#include "CCInputTextField.h"
#include "engine/Director.h"
#include "ui/CCGameLayer.h"

CCInputEx* CCInputEx::create(const std::string& fontName, float fontSize, const engine::Size& size,
                             CCGameLayer* layer) {
    auto* in = new CCInputEx();
    in->m_strFont = fontName;
    in->m_fFontSize = fontSize;
    in->m_size = size;
    in->m_pLayer = layer;
    if (layer) layer->AddTouchTransform(in);
    in->SetOriginalSize(size);
    return in;
}

CCInputEx::~CCInputEx() {
    // Takes the field out of the layer and drops its reference before the area itself goes.
    StopInput();
    if (CCGameLayer::IsLive(m_pLayer)) m_pLayer->DelTouchTransform(this);
}

void CCInputEx::RunInput() {
    // A second call while a field exists changes nothing.
    if (m_pField || !CCGameLayer::IsLive(m_pLayer)) return;
    m_pField = CCInputTextField::create("", m_strFont, m_fFontSize);
    m_pField->retain();
    m_pLayer->addChild(m_pField, GetRenderZOrder());
    m_pField->setPosition(GetRenderPositionX(), GetRenderPositionY());
    m_pField->setColor(m_colour);
    // Must come before AppendText: a new field has a limit of 0 and would refuse the start text.
    m_pField->SetMaxByteLength(m_nMaxBytes);
    m_pField->AppendText(m_strStart);
}

void CCInputEx::StopInput() {
    if (!m_pField) return;
    if (CCGameLayer::IsLive(m_pLayer)) m_pLayer->removeChild(m_pField, true);
    engine::SafeRelease(m_pField);
}

void CCInputEx::TouchBegan(engine::Touch*, void*) {
    m_bPressed = true;
}

void CCInputEx::TouchEnded(engine::Touch* touch, void*) {
    if (m_bPressed && ContainsTouchLocation(touch)) {
        if (m_pField && m_pField->IsIMEOpen()) {
            SetOriginalSize(m_size);
            m_pField->closeIME();
        } else {
            const engine::Size win = engine::Director::getInstance().getWinSize();
            // A 960 by 640 window gives an area of 1440 by 960.
            SetOriginalSize(engine::Size(win.width * kOpenCover, win.height * kOpenCover));
            if (m_pField) m_pField->openIME();
        }
        if (m_callback) m_callback(this);
    }
    m_bPressed = false;
}
