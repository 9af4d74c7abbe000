/*
 * Builds a popup's button and sends its release to that popup. A button whose Init fails is
 * deleted, and create returns null.
 */
#include "menu/buttons/CCMenuPopupButton.h"

#include "menu/CCGamePopupMenu.h"

CCMenuPopupButton* CCMenuPopupButton::create(const std::string& atlas, const std::string& frames,
                                             CCGameLayer* layer, CCGamePopupMenu* popup) {
    auto* button = new CCMenuPopupButton();
    if (!button->Init(atlas, frames, layer, popup)) {
        delete button;
        return nullptr;
    }
    return button;
}

bool CCMenuPopupButton::Init(const std::string& atlas, const std::string& frames, CCGameLayer* layer,
                             CCGamePopupMenu* popup) {
    if (!CCMenuAnime::Init(atlas, frames, layer, true)) return false;
    // The target id stays empty, since OnEnded passes the button alone.
    OnInit(popup, "");
    return true;
}

void CCMenuPopupButton::OnEnded() {
    // An owner of another type fails the cast and gets no call.
    if (auto* popup = dynamic_cast<CCGamePopupMenu*>(GetOwner())) popup->OnEnded(this);
}
