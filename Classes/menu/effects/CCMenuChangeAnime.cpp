/*
 * Keeps a picture's left or right edge at a given x by shifting its position by half its width.
 * The setters store the requested point in m_anchor and pass the shifted one to the base class; y
 * is not shifted.
 */
#include "menu/effects/CCMenuChangeAnime.h"

#include "menu/buttons/MenuButtonCreate.h"

CCMenuChangeAnime* CCMenuChangeAnime::create(const std::string& atlas, const std::string& frames,
                                             CCGameLayer* layer, int aligning) {
    CCMenuChangeAnime* picture = menu_button::Create<CCMenuChangeAnime>(atlas, frames, layer, false);
    if (picture) picture->m_nAligningType = aligning;
    return picture;
}

void CCMenuChangeAnime::OnChange(const std::string& atlas, const std::string& frame) {
    if (GetSprite()) ChangeSpriteFrame(atlas, frame);
}

float CCMenuChangeAnime::AlignedX(float x) const {
    switch (m_nAligningType) {
        case kAlignRight:
            // With x = 100 and a width of 40 the picture goes to 80, so its right edge lies at
            // 100.
            return x - GetWidth() / 2;
        case kAlignLeft:
            return x + GetWidth() / 2;
        default:
            return x;
    }
}

void CCMenuChangeAnime::SetPosition(float x, float y) {
    m_anchor = engine::Point(x, y);
    CCMenuAnime::SetPosition(AlignedX(x), y);
}

void CCMenuChangeAnime::SetPositionX(float x) {
    m_anchor.x = x;
    CCMenuAnime::SetPositionX(AlignedX(x));
}

void CCMenuChangeAnime::SetPositionY(float y) {
    m_anchor.y = y;
    CCMenuAnime::SetPositionY(y);
}
