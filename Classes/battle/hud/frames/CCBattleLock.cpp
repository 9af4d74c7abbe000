/*
 * Creates the lock picture and drives its text: a touch places and starts the text, the end of the
 * touch stops it. Until InitLockText has made a text, touches do nothing.
 */
#include "battle/hud/frames/CCBattleLock.h"

CCBattleLock* CCBattleLock::Create(const std::string& group, const std::string& picture, CCGameLayer* layer) {
    auto* lock = new CCBattleLock();
    if (!lock->Init(group, picture, layer, true)) {
        delete lock;
        return nullptr;
    }
    return lock;
}

CCBattleLock::~CCBattleLock() {
    delete m_pText;
}

void CCBattleLock::InitLockText(const std::string& group, const std::string& name, CCGameLayer* layer) {
    delete m_pText;
    m_pText = CCAnimeEx::Create(group, name + ".png", layer);
    if (!m_pText) return;
    m_pText->SetZOrder(kTextZOrder);
    m_pText->StopAnime();
}

void CCBattleLock::TouchBegan(engine::Touch*, void*) {
    if (!m_pText) return;
    // Placed again at each touch, so the text follows a lock that has moved.
    m_pText->SetPosition(GetRenderPositionX(), GetRenderPositionY() + GetHeight() / 2);
    m_pText->RunAnime();
}

void CCBattleLock::TouchEnded(engine::Touch*, void*) {
    if (m_pText) m_pText->StopAnime();
}
