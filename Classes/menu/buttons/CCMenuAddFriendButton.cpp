/*
 * Builds the button through the shared template, so a caller has to allow for a null result.
 */
#include "menu/buttons/CCMenuAddFriendButton.h"

#include "menu/buttons/MenuButtonCreate.h"

CCMenuAddFriendButton* CCMenuAddFriendButton::create(const std::string& atlas, const std::string& frames,
                                                     CCGameLayer* layer) {
    return menu_button::Create<CCMenuAddFriendButton>(atlas, frames, layer);
}
