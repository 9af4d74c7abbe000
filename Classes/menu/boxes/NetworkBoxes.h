// What the send-failed and time-out boxes share: their sheet, button row and message box, and their texts.
#pragma once
#include "engine/Geometry.h"
#include "menu/boxes/CCWarnInfoPopup.h"

namespace network_boxes {

constexpr const char* kSheet = "MainPanel";
constexpr float kButtonX = 0.25f;
constexpr float kButtonY = -0.36f;
const engine::Size kMessageBox(389, 198);

inline void SetTexts(CCWarnInfoPopup& box) {
    box.SetTitle("MainPanelTitleNetworkWeak");
    box.SetInfo("SpecializationWarning_0002");
}

}  // namespace network_boxes
