/*
 * Pairs construction with Init, so callers of create receive an initialised panel.
 */
#include "menu/CCMonthRewardPanel.h"

CCMonthRewardPanel* CCMonthRewardPanel::create(CCGameLayer* layer) {
    auto* panel = new CCMonthRewardPanel();
    panel->Init(layer);
    return panel;
}
