/*
 * Takes the owner's liveness token before the base handling, so the press is forwarded only to an
 * owner still alive.
 */
#include "menu/popups/CCGeneralCheckPopup.h"

#include "foundation/CCLiveObject.h"
#include "menu/CCGameMenu.h"

void CCGeneralCheckPopup::OnEnded(void* sender) {
    CCGameMenu* owner = m_pOwner;
    const CCLiveObject::Token alive = live_object::TokenOf(owner);
    CCGeneralInfoPopup::OnEnded(sender);
    if (owner && live_object::IsAlive(owner, alive)) owner->OnEnded(sender, "");
}
