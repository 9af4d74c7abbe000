/*
 * Follows the finger from the last touch point, holds the card at or below its limit height, and
 * passes the press and a release inside the card to its popup.
 */
#include "menu/cards/CCLotteryCradButton.h"

#include <cmath>

#include "engine/Touch.h"
#include "menu/CCGamePopupMenu.h"
#include "menu/buttons/MenuButtonCreate.h"
#include "model/GameInfo.h"

CCLotteryCradButton* CCLotteryCradButton::create(const std::string& sheet, const std::string& frames,
                                                 CCGameLayer* layer, CCGamePopupMenu* popup) {
    CCLotteryCradButton* card = menu_button::Create<CCLotteryCradButton>(sheet, frames, layer);
    if (card) card->m_pPopup = popup;
    return card;
}

void CCLotteryCradButton::SetInitPosY(float y) {
    m_fLimitY = y;
    SetPositionY(y);
}

// Travel adds up in both directions. The count restarts at 0 without carrying the rest over: steps
// of 30 and 15 reach 45, play one sound and leave 0.
void CCLotteryCradButton::SetChangeY(float dy) {
    MoveY(dy);
    m_fTravel += std::fabs(dy);
    if (m_fTravel > kSoundTravel) {
        m_fTravel = 0;
        GameInfo::s_gameInfo.m_audio.PlaySound(kDragSound);
    }
}

void CCLotteryCradButton::TouchBegan(engine::Touch* touch, void*) {
    m_bPressed = true;
    m_lastTouch = touch->getLocation();
    if (m_pPopup) m_pPopup->OnTouchBegen(this);
}

void CCLotteryCradButton::TouchMoved(engine::Touch* touch, void*) {
    if (!m_bPressed) return;
    const engine::Point now = touch->getLocation();
    float dy = now.y - m_lastTouch.y;  // the finger going up pulls the card up
    m_lastTouch = now;
    const float y = GetPositionY();
    // With the limit at 300 and the card at 290, a step of 25 is cut to 10. Downward steps are not
    // limited.
    if (y + dy > m_fLimitY) dy = m_fLimitY - y;
    if (dy != 0) SetChangeY(dy);
}

void CCLotteryCradButton::TouchEnded(engine::Touch* touch, void*) {
    if (!m_bPressed) return;
    m_bPressed = false;
    if (ContainsTouchLocation(touch)) OnEnded();
}

void CCLotteryCradButton::OnEnded() {
    if (m_pPopup) m_pPopup->OnEnded(this);
}
