// The daily variant of the broadcast panel: the same panel under the daily title. No screen creates it.
#pragma once
#include "menu/panels/CCBroadcastingPanel.h"

class CCLoginRewardPanel : public CCBroadcastingPanel {
public:
    static CCLoginRewardPanel* create(CCGameLayer* layer);

protected:
    const char* TitleFrame() const override { return "BroadcastingTitleDaily.png"; }
};
