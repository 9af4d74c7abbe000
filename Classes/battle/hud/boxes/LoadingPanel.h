// The loading panel that the connection and loading frames share: "MainLoadingPanel.png" at the lower middle
// of the window with the 25-frame spinner as its child. While shown its touch area (the window's width,
// five windows high) takes every touch of its layer.
#pragma once
#include <string>

class CCAnimeEx;
class CCAnimeTouch;
class CCGameLayer;

namespace loading_panel {

constexpr int kSpinnerFrames = 25;

// Builds the panel in place with the spinner as its child under the key; either is null when it cannot be
// built (no layer, no picture). The panel is left shown.
void Build(CCGameLayer* layer, const std::string& spinnerKey, CCAnimeTouch*& panel, CCAnimeEx*& spinner);
// Shows (starts both, the panel back by the hide offset) or hides (stops both, the panel moved up by it).
void Show(CCAnimeTouch* panel, CCAnimeEx* spinner);
void Hide(CCAnimeTouch* panel, CCAnimeEx* spinner);

}  // namespace loading_panel
