/*
 * Builds the cover through the inherited Init; the caller must delete it.
 */
#include "LoginButton.h"

LoginButton* LoginButton::Create(const std::string& sheet, const std::string& frame, CCGameLayer* layer) {
    auto* cover = new LoginButton();
    cover->Init(sheet, frame, layer, false);
    return cover;
}
