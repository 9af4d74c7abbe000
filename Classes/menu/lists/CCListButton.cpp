/*
 * Passes each touch event on to the parent list, if there is one, and decides at release whether
 * the touch was a click. Both motion flags are cleared at the press, so the decision rests on the
 * current touch alone.
 */
#include "menu/lists/CCListButton.h"

#include "engine/Log.h"
#include "engine/Touch.h"
#include "model/GameInfo.h"
#include "menu/lists/CCMenuButtonList.h"

void CCListButton::TouchBegan(engine::Touch* touch, void* param) {
    engine::trace("----------CCListButton::TouchBegan----------");
    m_bMoving = false;
    m_bMoved = false;
    if (touch) m_touchStart = convertToNodeSpace(touch->getLocation());
    if (m_pParentList) m_pParentList->TouchBegan(touch, param);
}

void CCListButton::TouchMoved(engine::Touch* touch, void* param) {
    engine::trace("----------CCListButton::TouchMoved----------");
    // Both points are in the row's own space, so a row that keeps up with the finger sees no
    // difference here. Sideways movement is not counted.
    if (touch && convertToNodeSpace(touch->getLocation()).y != m_touchStart.y) m_bMoved = true;
    if (m_pParentList) m_pParentList->TouchMoved(touch, param);
}

void CCListButton::TouchEnded(engine::Touch* touch, void* param) {
    engine::trace("----------CCListButton::TouchEnded----------");
    engine::trace("m_bIsMove = %d m_pParentList->IsMove = %d", m_bMoving ? 1 : 0,
                  m_pParentList && m_pParentList->IsMove() ? 1 : 0);
    // The list must hear of the release before OnEnded, after which this row may be gone.
    if (m_pParentList) m_pParentList->TouchEnded(touch, param);
    const bool click = !m_bMoving && !m_bMoved && ContainsTouchLocation(touch);
    m_bMoved = false;
    if (!click) return;
    engine::trace("ContainsTouchLocation");
    if (m_bSound) GameInfo::s_gameInfo.m_audio.PlaySound(kRowSound, false, false);
    OnEnded();  // last: the handler may delete this row
}

void CCListButton::TouchCancelled(engine::Touch* touch, void* param) {
    m_bMoved = false;
    if (m_pParentList) m_pParentList->TouchCancelled(touch, param);
}
