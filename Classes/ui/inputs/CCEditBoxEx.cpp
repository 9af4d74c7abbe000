/*
 * Builds an edit box around a background sprite, with optional sprites for the pressed and
 * disabled states.
 */
#include "CCEditBoxEx.h"

CCEditBoxEx* CCEditBoxEx::create(const engine::Size& size, engine::Scale9Sprite* background,
                                 engine::Scale9Sprite* pressed, engine::Scale9Sprite* disabled) {
    auto* box = new CCEditBoxEx();
    if (!box->initWithSizeAndBackgroundSprite(size, background)) {
        // Not yet autoreleased here, so a plain delete is right.
        delete box;
        return nullptr;
    }
    if (pressed) box->setBackgroundSpriteForState(pressed, State::Highlighted);
    if (disabled) box->setBackgroundSpriteForState(disabled, State::Disabled);
    box->autorelease();
    return box;
}

// A result equal to the placeholder may mean that nothing was entered.
std::string CCEditBoxEx::getText() const {
    return m_text.empty() ? m_placeHolder : m_text;
}
