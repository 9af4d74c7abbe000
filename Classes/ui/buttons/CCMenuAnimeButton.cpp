/*
 * Shrinks the picture at the start of a press, restores it at the end and starts the slide when
 * the last known touch position was inside.
 */
#include "CCMenuAnimeButton.h"

#include "engine/Log.h"

CCMenuAnimeButton* CCMenuAnimeButton::create(const std::string& atlas, const std::string& frames,
                                             CCGameLayer* layer, bool touchable) {
    auto* b = new CCMenuAnimeButton();
    if (!b->Init(atlas, frames, layer, touchable)) {
        delete b;
        return nullptr;
    }
    return b;
}

void CCMenuAnimeButton::TouchBegan(engine::Touch*, void*) {
    engine::log("-----------CCMenuAnimeButton::TouchBegan-----------");
    // No shrinking during a move. The flag records whether it was done, so TouchEnded restores the
    // scale only after a real shrink.
    if (!m_bPressedScale && !m_bMoving) {
        OnButtonScale(false);
        m_bPressedScale = true;
    }
    m_bInside = true;
}

void CCMenuAnimeButton::TouchMoved(engine::Touch* touch, void*) {
    // TouchEnded relies on this result and doesn't test the position again.
    m_bInside = ContainsTouchLocation(touch);
}

void CCMenuAnimeButton::TouchEnded(engine::Touch*, void*) {
    engine::log("-----------CCMenuAnimeButton::TouchEnded-----------");
    if (m_bPressedScale) {
        OnButtonScale(true);
        m_bPressedScale = false;
    }
    if (m_bInside) OnButtonElasticMoveInX(kReleaseMoveSeconds, m_fTargetX, 1);
    m_bInside = false;
}
