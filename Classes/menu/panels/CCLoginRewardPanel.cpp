/*
 * Builds the panel through the inherited Init, which picks up the daily title.
 */
#include "menu/panels/CCLoginRewardPanel.h"

CCLoginRewardPanel* CCLoginRewardPanel::create(CCGameLayer* layer) {
    auto* panel = new CCLoginRewardPanel();
    if (!panel->Init(layer)) {
        delete panel;
        return nullptr;
    }
    return panel;
}
