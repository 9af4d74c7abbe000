#include "menu/social/CBroadcastPanel.h"

CBroadcastPanel* CBroadcastPanel::create(CCGameLayer* layer) {
    auto* panel = new CBroadcastPanel();
    panel->Init(layer);
    return panel;
}
