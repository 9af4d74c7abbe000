/*
 * Turns touches into clicks: a press sets the pressed flag and picture, and a release inside the
 * button after such a press calls OnEnded. Unless a subclass overrides it, OnEnded reports to the
 * bound owner, whose live token is checked at that moment.
 */
#include "CCMenuClickButton.h"

#include "engine/Sprite.h"
#include "ui/CCSpriteManager.h"

CCMenuClickButton* CCMenuClickButton::create(const std::string& atlas, const std::string& frames,
                                             CCGameLayer* layer) {
    auto* b = new CCMenuClickButton();
    if (!b->Init(atlas, frames, layer, true)) {
        delete b;
        return nullptr;
    }
    return b;
}

void CCMenuClickButton::TouchBegan(engine::Touch*, void*) {
    if (Ignores()) return;
    m_bPressed = true;
    OnButtonClick(true);
}

void CCMenuClickButton::TouchEnded(engine::Touch* touch, void*) {
    if (Ignores()) return;
    OnButtonClick(false);
    // Worked out before the flag is cleared, since a release without a press must not count.
    const bool click = m_bPressed && ContainsTouchLocation(touch);
    m_bPressed = false;
    if (click) OnEnded();  // last: the handler may delete this button
}

void CCMenuClickButton::TouchCancelled(engine::Touch*, void*) {
    // Tests only the pressed flag, so a press also ends on a button that was disabled or grayed
    // meanwhile.
    if (!m_bPressed) return;
    m_bPressed = false;
    OnButtonClick(false);
}

void CCMenuClickButton::SetBigState(bool big) {
    m_bBigState = big;
    if (!m_pSprite) return;
    engine::SpriteFrame* f = CCSpriteManager::GetSpriteFramePtr(
        m_res.m_strPlist, big ? FrameWithEnding("Big.png") : m_res.m_strFrame);
    // Without a frame for the wanted state the old picture stays, though the state flag has
    // changed.
    if (f) m_pSprite->setDisplayFrame(f);
}

void CCMenuClickButton::OnInit(CCClickOwner* owner, const std::string& targetId) {
    m_pOwner = owner;
    m_ownerToken = owner ? owner->GetLiveToken() : CCLiveObject::Token();
    m_strTargetId = targetId;
    SetClickSound(kClickSound);
}

CCClickOwner* CCMenuClickButton::GetOwner() const {
    // The token is tested before the pointer is handed out, because the pointer itself doesn't
    // show that the owner is gone.
    return m_pOwner && !m_ownerToken.expired() ? m_pOwner : nullptr;
}

void CCMenuClickButton::OnEnded() {
    if (CCClickOwner* owner = GetOwner()) owner->OnClickButton(this, m_strTargetId);
}
