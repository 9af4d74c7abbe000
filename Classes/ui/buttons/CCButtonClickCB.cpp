/*
 * Sets up a click button with its click sound and passes a completed press, with the button itself
 * as argument, to the stored function.
 */
#include "CCButtonClickCB.h"

CCButtonClickCB* CCButtonClickCB::create(const std::string& atlas, const std::string& frames,
                                         CCGameLayer* layer) {
    auto* b = new CCButtonClickCB();
    b->Init(atlas, frames, layer);
    return b;
}

bool CCButtonClickCB::Init(const std::string& atlas, const std::string& frames, CCGameLayer* layer) {
    const bool ok = CCMenuAnime::Init(atlas, frames, layer, true);
    SetClickSound(kClickSound);
    return ok;
}

void CCButtonClickCB::OnEnded() {
    if (m_pTarget && m_fnRelease) m_fnRelease(this);
}
