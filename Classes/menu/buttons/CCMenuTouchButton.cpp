/*
 * Makes a click of a press and a release inside the picture, then tells the owner menu. The owner
 * is a plain pointer with its live token, so a menu that is gone reads as null.
 */
#include "menu/buttons/CCMenuTouchButton.h"

#include "menu/CCGameMenu.h"

CCMenuTouchButton* CCMenuTouchButton::create(const std::string& atlas, const std::string& frames,
                                             CCGameLayer* layer) {
    auto* button = new CCMenuTouchButton();
    button->Init(atlas, frames, layer, true);
    return button;
}

void CCMenuTouchButton::OnInit(CCGameMenu* menu, const std::string& id) {
    m_pOwner = menu;
    m_ownerToken = menu ? menu->GetLiveToken() : CCLiveObject::Token();
    m_strTargetId = id;
}

CCGameMenu* CCMenuTouchButton::GetOwner() const {
    return m_pOwner && !m_ownerToken.expired() ? m_pOwner : nullptr;
}

void CCMenuTouchButton::TouchBegan(engine::Touch*, void*) {
    m_bPressed = true;
}

void CCMenuTouchButton::TouchEnded(engine::Touch* touch, void*) {
    const bool click = m_bPressed && ContainsTouchLocation(touch);
    // Cleared after a release outside too, so one press serves one release.
    m_bPressed = false;
    if (click) OnEnded();  // last: the handler may delete this button
}

void CCMenuTouchButton::OnEnded() {
    if (CCGameMenu* menu = GetOwner()) menu->OnEnded(this, m_strTargetId);
}
